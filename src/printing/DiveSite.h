#pragma once
// The dive site of a dive: the value fields of the dive-site dialog (bearing with its compass name, distance,
// altitude, barometer, depth, bottom time), the coordinates held as decimal texts with their sexagesimal view,
// the coordinates text a closing dialog leaves, and the state the dialog shares with its callers. Plain rules on
// texts: the dialog in printing/windows keeps its controls in step with them.
#include <functional>
#include <string>
#include <vector>

#include "common/Language.h"

namespace printing {

// ---- value fields ----

// The four measured values: how many characters their unit takes, the text an empty field gets, the bound.
struct MeasuredField {
    unsigned UnitLength;
    const char* EmptyText;
    int Maximum;
    const char* Unit;
};
inline constexpr MeasuredField kAltitudeField{3, "0", 5000, " mt"};
inline constexpr MeasuredField kBarometerField{5, "1013", 1013, " mbar"};
inline constexpr MeasuredField kDepthField{3, "0", 180, " mt"};
inline constexpr MeasuredField kTimeField{4, "0", 180, " min"};

// Entering a field: the text loses as many characters as the unit has (by length; a shorter text empties).
std::string MeasuredFieldEntered(const std::string& text, const MeasuredField& field);
// Leaving it: empty gets the field's text, a number above the bound becomes the bound, the unit is appended.
// Leading zeros stay ("025" -> "025 mt").
std::string MeasuredFieldLeft(const std::string& text, const MeasuredField& field);

// The list items: bearings "000°".."359°", distances "00,0".."30,0", altitudes, barometer (600..1013 mbar),
// depths and bottom times ("1".."180").
std::vector<std::string> BearingItems();
std::vector<std::string> DistanceItems();
std::vector<std::string> AltitudeItems();
std::vector<std::string> BarometerItems();
std::vector<std::string> DepthItems();
std::vector<std::string> TimeItems();

// The bearing text of the bearing rule: anything but 4 characters is "000°".
std::string NormalisedBearing(const std::string& bearing);
// The compass name of a bearing in degrees, in `language`; empty outside 0 to 359 (the name then stays).
std::string CompassName(int bearing, int language);
// The distance rule: an item stays, anything else is "00,0".
std::string NormalisedDistance(const std::string& distance);

// ---- coordinates ----

// The sexagesimal view of one coordinate as its boxes show it: "45°" (longitude "009°"), "30'", "15,", "20\"",
// "N"/"S" ("E"/"O"), and the thousandths of a minute "000".."999".
struct DmsTexts {
    std::string Degrees, Minutes, Seconds, Hundredths, Hemisphere, Thousandths;
    bool operator==(const DmsTexts&) const = default;
};
// The zero texts of the boxes.
DmsTexts ZeroDms(bool longitude);
// The boxes of a decimal text, cut from the decimal its digits give (a hundredth of 99 above 99.5 carried up); the zero
// texts for an empty text or "-".
DmsTexts DecimalToDms(const std::string& decimalText, bool longitude);
// The decimal text of the boxes: each number box less its last character, "S"/"O" negative, truncated to six
// decimals with "," ("45,504222", "0,000000"). A bad part is reported and counts 0.
std::string DmsToDecimalText(const DmsTexts& dms);
// True for a text that is neither empty nor "-" and lies at or beyond ±89.999998 (longitude ±179.999998).
bool CoordinateOutOfRange(const std::string& decimalText, bool longitude);
// True for the texts leaving the decimal edit turns into "0,000000": empty, "-", or a value of zero.
bool BecomesZeroCoordinate(const std::string& decimalText);
// The seconds and hundredths boxes ("05,", "30\"") of a thousandths text (padded to three digits).
DmsTexts ThousandthsToSeconds(DmsTexts dms, const std::string& thousandths);
// "Lat45 30 15,20 N-Lon009 10 05,30 E": the box texts joined, the signs at the six fixed positions blanked.
std::string CoordinatesText(const DmsTexts& latitude, const DmsTexts& longitude);
// The formats window's text in `language`, from the decimal texts and the boxes as they stand.
std::string CoordinateFormatsText(const std::string& latText, const std::string& lonText, const DmsTexts& latitude,
                                  const DmsTexts& longitude, int language);

// ---- what the dialog shares with its callers ----

// The dive-form page's marker: while it has the dialog open, only the start point is asked.
inline constexpr const char* kStartPointCaller = "PaginaPelagorProgrammate";

// The chooser of saved sites, shown for the dive-site purpose.
struct SiteChooserRequest {
    // What the chooser serves: for dive sites its refuse button answers Refused and its delete button, with two
    // entries or more, marks the selected entry for deletion after a confirmation.
    std::string Purpose = "dive sites";
    std::vector<std::string> Entries;  // the display texts, sorted as the chooser sorts them
    std::string Text;                  // the combo box's starting text
    std::string Caption;
    std::string Hint;
    int Width = 700;
    int ButtonsLeft = (700 - 210) / 2;
};
struct SiteChooserAnswer {
    std::string Result;     // the combo box's text when confirmed, empty otherwise
    bool Refused = false;   // the refuse button was pressed
    int DeletedEntry = -1;  // the entry the user confirmed for deletion, or -1
};

struct DiveSiteState {
    // "PaginaPelagorProgrammate" while the dive-form page has the dialog open.
    std::string CallerMarker;
    std::string ChosenSavedSite;
    bool SiteChoiceRefused = false;
    int SiteDeletionIndex = -1;
};
DiveSiteState& SiteState();

// What lies above the model: the coordinate format setting (0 seconds, 1 thousandths), the general chooser for
// dive sites, the location chooser and the session record's last point. Unset, a hook reports that no window is
// installed and answers nothing.
struct DiveSiteHooks {
    std::function<int()> CoordinateFormat;
    std::function<SiteChooserAnswer(const SiteChooserRequest&)> ChooseSite;
    std::function<std::string()> ChooseLocation;
    // The dive-form page's point name, and the emptying of its latitude, longitude and altitude ("0") when no
    // saved site was taken.
    std::function<std::string()> DiveFormPointName;
    std::function<void()> ClearDiveFormPosition;
};
DiveSiteHooks& SiteHooks();
int CurrentCoordinateFormat();

// The dialog's result texts back to the reset values (empty, altitude "0 mt", barometer "1013 mbar", depth
// "0 mt", bottom time "0 min"); the coordinates text and the numeric copies stay.
void ResetDiveSiteFields();

// The open session's last point, saved only when all five texts are there (the altitude as a bare number).
// False when nothing was saved.
bool RecordLastPoint(const std::string& latitude, const std::string& longitude, const std::string& altitude,
                     const std::string& point, const std::string& locality);

}  // namespace printing
