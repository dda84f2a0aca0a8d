#pragma once
// The dive-site dialog: place, latitude and longitude (decimal degrees kept in step with their sexagesimal
// boxes), bearing and distance to port, altitude, barometer, landmarks and, when a dive is planned, its depth
// and bottom time. It keeps nothing between openings: it loads from the planning's dive-site result when it
// opens and writes everything back when it closes, however it is closed.
#include "printing/DiveSite.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

namespace printing {

class TPointForm : public vcl::TForm {
public:
    TPointForm();

    void FormCreate(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void OKbtnClick(vcl::TObject* Sender);
    void EditLuogoChange(vcl::TObject* Sender);
    void EditLuogoClick(vcl::TObject* Sender);
    void SpeedButtonTrovaClick(vcl::TObject* Sender);

    // The measured values: the unit goes on entering, the digits are checked on each change, the default,
    // bound and unit come on leaving.
    void ComboBoxAltEnter(vcl::TObject* Sender);
    void ComboBoxAltChange(vcl::TObject* Sender);
    void ComboBoxAltExit(vcl::TObject* Sender);
    void ComboBoxBarEnter(vcl::TObject* Sender);
    void ComboBoxBarChange(vcl::TObject* Sender);
    void ComboBoxBarExit(vcl::TObject* Sender);
    void ComboBoxProfEnter(vcl::TObject* Sender);
    void ComboBoxProfChange(vcl::TObject* Sender);
    void ComboBoxProfExit(vcl::TObject* Sender);
    void ComboBoxTempEnter(vcl::TObject* Sender);
    void ComboBoxTempChange(vcl::TObject* Sender);
    void ComboBoxTempExit(vcl::TObject* Sender);
    void ComboBoxDirGradiChange(vcl::TObject* Sender);
    void ComboBoxDistanzaChange(vcl::TObject* Sender);

    // The coordinates.
    void LatitudeFromDmsCombos();
    void LongitudeFromDmsCombos();
    void LatitudeToDmsCombos();
    void LongitudeToDmsCombos();
    void ShowCoordinateFormats();
    void ComboBoxLatNordGradiChange(vcl::TObject* Sender);
    void ComboBoxLatNordPrimiChange(vcl::TObject* Sender);
    void ComboBoxLatNordSecoChange(vcl::TObject* Sender);
    void ComboBoxLatNordCentChange(vcl::TObject* Sender);
    void ComboBoxNSChange(vcl::TObject* Sender);
    void ComboBoxLonEstGradiChange(vcl::TObject* Sender);
    void ComboBoxLonEstPrimiChange(vcl::TObject* Sender);
    void ComboBoxLonEstSecoChange(vcl::TObject* Sender);
    void ComboBoxLonEstCentChange(vcl::TObject* Sender);
    void ComboBoxEOChange(vcl::TObject* Sender);
    void EditLatChange(vcl::TObject* Sender);
    void EditLonChange(vcl::TObject* Sender);
    void EditLatExit(vcl::TObject* Sender);
    void EditLonExit(vcl::TObject* Sender);
    void EditLatNordMillesimiChange(vcl::TObject* Sender);
    void EditLonEstMillesimiChange(vcl::TObject* Sender);
    void EditLatNordMillesimiExit(vcl::TObject* Sender);
    void EditLonEstMillesimiExit(vcl::TObject* Sender);
    void ButtonLatClick(vcl::TObject* Sender);
    void ButtonLonClick(vcl::TObject* Sender);

    // The landmarks memo's whole text (its lines joined by CR LF), and the text put back into it.
    std::string MireText() const;
    void SetMireText(const std::string& text);
    // The 34-character coordinates text of the boxes as they stand.
    std::string CoordinatesText() const;

    vcl::TGroupBox GroupBoxLuogo{this};
    vcl::TEdit EditLuogo{&GroupBoxLuogo};
    vcl::TSpeedButton SpeedButtonTrova{&GroupBoxLuogo};

    vcl::TGroupBox GroupBoxLat{this};
    vcl::TEdit EditLat{&GroupBoxLat};
    vcl::TComboBox ComboBoxLatNordGradi{&GroupBoxLat};
    vcl::TComboBox ComboBoxLatNordPrimi{&GroupBoxLat};
    vcl::TEdit EditLatNordMillesimi{&GroupBoxLat};
    vcl::TButton ButtonLat{&GroupBoxLat};
    vcl::TComboBox ComboBoxLatNordSeco{&GroupBoxLat};
    vcl::TComboBox ComboBoxLatNordCent{&GroupBoxLat};
    vcl::TComboBox ComboBoxNS{&GroupBoxLat};

    vcl::TGroupBox GroupBoxLon{this};
    vcl::TEdit EditLon{&GroupBoxLon};
    vcl::TComboBox ComboBoxLonEstGradi{&GroupBoxLon};
    vcl::TComboBox ComboBoxLonEstPrimi{&GroupBoxLon};
    vcl::TEdit EditLonEstMillesimi{&GroupBoxLon};
    vcl::TButton ButtonLon{&GroupBoxLon};
    vcl::TComboBox ComboBoxLonEstSeco{&GroupBoxLon};
    vcl::TComboBox ComboBoxLonEstCent{&GroupBoxLon};
    vcl::TComboBox ComboBoxEO{&GroupBoxLon};

    vcl::TGroupBox GroupBoxDir{this};
    vcl::TEdit EditDir{&GroupBoxDir};
    vcl::TComboBox ComboBoxDirGradi{&GroupBoxDir};
    vcl::TComboBox ComboBoxDistanza{&GroupBoxDir};

    vcl::TGroupBox GroupBoxAlt{this};
    vcl::TComboBox ComboBoxAlt{&GroupBoxAlt};
    vcl::TComboBox ComboBoxBar{&GroupBoxAlt};

    vcl::TMemo MemoMire{this};

    vcl::TGroupBox GroupBoxProf{this};
    vcl::TComboBox ComboBoxProf{&GroupBoxProf};
    vcl::TGroupBox GroupBoxTemp{this};
    vcl::TComboBox ComboBoxTemp{&GroupBoxTemp};
    vcl::TButton OKbtn{this};

private:
    // The controls of one coordinate, so that latitude and longitude share their handlers' work.
    struct Coordinate {
        vcl::TEdit& Decimal;
        vcl::TComboBox &Degrees, &Minutes, &Seconds, &Hundredths, &Hemisphere;
        vcl::TEdit& Thousandths;
        bool Longitude;
    };
    Coordinate Lat();
    Coordinate Lon();
    printing::DmsTexts Boxes(const Coordinate& c) const;
    void ShowBoxes(const Coordinate& c, const printing::DmsTexts& dms);
    void FromBoxes(const Coordinate& c);
    void ToBoxes(const Coordinate& c);
    void NumberBoxChanged(const Coordinate& c, vcl::TComboBox& box, bool degrees);
    void HemisphereChanged(const Coordinate& c);
    void DecimalChanged(const Coordinate& c);
    void DecimalLeft(const Coordinate& c);
    void ThousandthsChanged(const Coordinate& c);
    void ThousandthsLeft(const Coordinate& c);
    void MeasuredChanged(vcl::TComboBox& box);
    void LayOutCoordinates();

    // The opening step has run for this showing: the windows it opens re-activate the dialog when they close,
    // and must neither open again nor reload what the user has typed.
    bool opened_ = false;
};
extern vcl::LazyForm<TPointForm> PointForm;

// The search among the saved sites for the dialog's place: offers the matches in the chooser, fills the dialog
// from the chosen one, empties it when the chooser was refused, deletes a site the user confirmed for deletion.
void ChooseSavedDiveSite(TPointForm& form);

}  // namespace printing
