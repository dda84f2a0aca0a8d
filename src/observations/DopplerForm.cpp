/*
 * Gives storage to the window holder the header only declares.
 */
#include "observations/DopplerForm.h"

namespace observations {

vcl::LazyForm<TDopplerForm> DopplerForm;

}  // namespace observations
