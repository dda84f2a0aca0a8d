#pragma once
// The dive page's Doppler, profile, survey and rebreather buttons show pictures instead of captions.
namespace vcl {
class TSpeedButton;
}

namespace research {

// Gives each of the four buttons its picture; their captions and hints are left as they are.
void DressCompanionButtons(vcl::TSpeedButton& doppler, vcl::TSpeedButton& profile, vcl::TSpeedButton& survey,
                           vcl::TSpeedButton& rebreather);

}  // namespace research
