#pragma once
// The correction of the atmospheric pressure at the start of an imported dive, offered in diagnostic mode only:
// the user sees and types bar, the program keeps kg/cm².

// The pressure in kg/cm² to use: `pressure` unless the user, asked in diagnostic mode, typed another value in bar
// that lies strictly between 0.61 and 1.033 kg/cm².
float AskAtmosphericPressure(float pressure);
