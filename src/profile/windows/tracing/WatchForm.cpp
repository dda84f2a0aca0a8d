#include "profile/windows/tracing/WatchForm.h"

#include "common/Language.h"

using namespace common;

namespace profile {

vcl::LazyForm<TWatchForm> WatchForm;

WatchPlace WatchPosition(int frameWidth, int frameHeight, int ownWidth, int ownHeight) {
    return {frameWidth - ownWidth - 12, frameHeight - ownHeight - 31};
}

TWatchForm::TWatchForm() {
    SetName("WatchForm");
    SetBorderStyle(vcl::bsToolWindow);
    SetClientWidth(220);
    SetClientHeight(29);
    SetCaption("Orologio Digitale");
    // Its title is the clock's only label.
    SetTitleFit(true);
    GroupBox1.SetAlign(vcl::alClient);
    Panel1.SetAlign(vcl::alClient);
    OnShow = [this](vcl::TObject* Sender) { FormShow(Sender); };
    FormCreate(this);
}

void TWatchForm::FormCreate(vcl::TObject*) {
    SetCaption(Pick({"Giorno data e ora", "Day date and hour", "Jour date et heure"}));
    SetHint(
        Pick({"Mostra il giorno della settimana, la data e l'ora|Mostra il giorno della settimana, la data e l'ora "
              "correnti durante l'immersione",
              "Show the day of the week, the date and the hour|Show the day of the week, date and the hour during "
              "the dive",
              "Montrez le jour de la semaine, la date et l'heure|Montrez le jour de la semaine, la date et l'heure "
              "en cours durant la plongée"}));
}

void TWatchForm::FormShow(vcl::TObject*) {
    if (vcl::TForm* frame = vcl::Application().MainForm()) {
        // Placed by the width it takes with its whole title: against the frame's right edge it has no room to
        // widen on the right.
        const WatchPlace place = WatchPosition(frame->Width(), frame->Height(), TitledWidth(), Height());
        SetLeft(place.Left);
        SetTop(place.Top);
    }
}

}  // namespace profile
