/*
 * Gives Qt widgets the behaviour of classic labels, edits, memos, buttons, check boxes, radio
 * buttons and panels. The controls hold state of their own and copy it to their widgets, with
 * signals blocked where the echo would pass for a user's action; signals that do arrive from a
 * widget are taken as the user's and end in the control's events. The memo and the radio group put
 * off their widget updates through a LazyMirror, so code that reads the widget flushes it first.
 * Labels share one list of postponed measures, and the buttons of a form share one watcher for
 * Enter and Esc.
 */
#include "vcl/StdCtrls.h"

#include "vcl/Printers.h"
#include "vcl/Rtf.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <climits>
#include <unordered_map>

#include "vcl/Charset.h"
#include "vcl/ComCtrls.h"
#include "vcl/ControlSync.h"
#include "vcl/FileIO.h"
#include "vcl/Forms.h"
#include "vcl/GlobalState.h"
#include "vcl/Graphics.h"
#include "vcl/ShortenedEdit.h"

namespace vcl {

// --- Helpers ------------------------------------------------------------------------------------------------

TForm* ParentFormOf(const TControl* control) {
    // The search starts at the parent, so a form passed in is not its own answer. Null for a null
    // control and for one that is on no form.
    for (TControl* p = control ? control->Parent() : nullptr; p; p = p->Parent()) {
        if (auto* form = dynamic_cast<TForm*>(p))
            return form;
    }
    return nullptr;
}

// A doubled "&" stands for the character itself and a single one is dropped, also at the very end:
// "Save && E&xit" becomes "Save & Exit".
std::string StripAccelChars(const std::string& caption) {
    std::string out;
    out.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

namespace {

Qt::Alignment HorizontalAlignment(TAlignment a) {
    switch (a) {
        case taRightJustify:
            return Qt::AlignRight;
        case taCenter:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignLeft;
    }
}

// A picture drawn on a transparent ground.
QIcon DrawnIcon(int width, int height, const std::function<void(TCanvas&)>& draw) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The canvas lives only in this block, so it is gone before the image is turned into a
        // pixmap.
        TCanvas canvas;
        canvas.SetImage(&image);
        if (draw)
            draw(canvas);
    }
    return QIcon(QPixmap::fromImage(image));
}

// A glyph picture; the colour of its bottom-left pixel is see-through, as in the classic glyphs.
bool LoadGlyph(const std::string& path, QIcon& icon) {
    std::string bytes;
    QImage image;
    // A file that cannot be read or decoded leaves the caller's icon as it was.
    if (!ReadFileBytes(path, bytes) ||
        !image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())) ||
        image.isNull()) {
        return false;
    }
    // In this format each pixel is one QRgb with an alpha part, which the row cast below and the
    // see-through pixels both rely on. The key is copied before the loop, since the loop
    // overwrites the corner pixel it came from.
    image = image.convertToFormat(QImage::Format_ARGB32);
    QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == key)
                row[x] = qRgba(0, 0, 0, 0);
        }
    }
    icon = QIcon(QPixmap::fromImage(image));
    return true;
}

// Qt's text of a document (paragraphs separated by U+2029) as program text with CR LF line breaks.
std::string FromDocumentText(QString text, const char* lineBreak) {
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    std::string raw = FromQString(text);
    // The text already has these breaks; any other break needs the second pass.
    if (std::string_view(lineBreak) == "\n")
        return raw;
    std::string out;
    out.reserve(raw.size());
    for (char c : raw) {
        if (c == '\n')
            out += lineBreak;
        else
            out += c;
    }
    return out;
}

// Program text to Qt, any line break (CR LF, LF, CR) becoming one "\n".
QString ToDocumentText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // The LF of a CR LF pair belongs to the break just written. Without this step "a\r\nb"
            // would get an empty line between its two lines.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return ToQString(out);
}

}  // namespace

// --- TLabel -------------------------------------------------------------------------------------------------

namespace {

// Measuring its text is most of what a label costs, and most windows are built at start and shown later or
// never: an auto-sized label that is not on screen measures its text when it is shown or when its size is
// asked for, once, whatever was set in between.
std::vector<TLabel*>& PendingLabels() {
    // The list holds plain pointers. A label is in it exactly while its measurePending_ is set,
    // and leaves it in Settle or in its destructor.
    static std::vector<TLabel*> labels;
    return labels;
}

}  // namespace

void SettlePendingLabels(const QWidget* within) {
    if (!within)
        return;
    // Settle takes the label out of the pending list, so the labels are collected first and the
    // list is not changed while it is being walked.
    std::vector<TLabel*> inside;
    for (TLabel* label : PendingLabels()) {
        if (label->widget_ && (label->widget_ == within || within->isAncestorOf(label->widget_)))
            inside.push_back(label);
    }
    for (TLabel* label : inside)
        label->Settle();
}

TLabel::TLabel(TControl* parent) : TControl(parent, new QLabel) {
    Label()->setTextFormat(Qt::PlainText);
    Label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The hook only watches: by returning false it lets the label handle the event as usual. Show
    // is the moment a postponed measure can wait no longer.
    hook_ = std::make_unique<EventHook>([this](QObject*, QEvent* e) {
        if (e->type() == QEvent::Enter)
            FireNotify(OnMouseEnter);
        else if (e->type() == QEvent::Leave)
            FireNotify(OnMouseLeave);
        else if (e->type() == QEvent::Show)
            Settle();
        return false;
    });
    widget_->installEventFilter(hook_.get());
    AdjustBounds();
}

TLabel::~TLabel() {
    // The pending list would otherwise keep a pointer to a label that is gone.
    if (measurePending_) {
        auto& pending = PendingLabels();
        pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
    }
}

QLabel* TLabel::Label() const {
    return static_cast<QLabel*>(widget_.data());
}

void TLabel::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    // The base class gets the caption as written, the widget gets it without the accelerator
    // marks, which a plain-text label would draw as they stand.
    if (Label())
        Label()->setText(ToQString(StripAccelChars(caption)));
    AdjustBounds();
}

// The size waiting is the one the earlier settings give: it is taken before a setting that changes the measure.
void TLabel::SetAutoSize(bool on) {
    Settle();
    autoSize_ = on;
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment alignment) {
    // The alignment decides which edge Measure keeps in place, so a waiting measure is made under
    // the old one. The size of the text does not depend on it, so no new measure is asked for.
    Settle();
    alignment_ = alignment;
    if (Label())
        Label()->setAlignment(HorizontalAlignment(alignment) | Qt::AlignTop);
}

void TLabel::SetWordWrap(bool on) {
    Settle();
    wordWrap_ = on;
    if (Label())
        Label()->setWordWrap(on);
    AdjustBounds();
}

void TLabel::SetTransparent(bool on) {
    transparent_ = on;
    if (on && Label())
        Label()->setAutoFillBackground(false);
}

void TLabel::FontChanged() {
    TControl::FontChanged();
    AdjustBounds();
}

void TLabel::ColorChanged() {
    TControl::ColorChanged();
    // Set again after the base class has applied the colour, so that a new colour does not make a
    // transparent label fill its ground.
    if (transparent_ && Label())
        Label()->setAutoFillBackground(false);
}

// What a label has measured of its text in its font: the width of each line (a caption that changes from one
// moment to the next mostly keeps its other lines) and the height of a text of n lines.
struct TLabel::LineWidths {
    QFont font;
    int flags = 0;
    std::unordered_map<QString, int> widths;
    std::vector<int> heights;  // by the number of lines, from one
    // Whether the font draws a character itself, for the first 256 code points: 1 yes, 0 no, -1 not asked yet.
    std::array<signed char, 256> drawn = MakeUnknown();

    static std::array<signed char, 256> MakeUnknown() {
        std::array<signed char, 256> a;
        a.fill(-1);
        return a;
    }
    // Control characters count as not drawn whatever the font says, which sends their line to Qt's
    // measure. Answers for the first 256 code points are kept in the table; the font is asked anew
    // for any character beyond them.
    bool Drawn(const QFontMetrics& fm, QChar c) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))
            return false;
        if (u >= drawn.size())
            return fm.inFont(c);
        // A reference into the table, so the answer found below is kept for the next call.
        signed char& known = drawn[u];
        if (known < 0)
            known = fm.inFont(c) ? 1 : 0;
        return known == 1;
    }
};

// The size Qt's own measure gives a plain label without frame, margins or wrapping (its text laid out in a
// 2000-pixel box), worked out line by line: the widest line gives the width, the number of lines the height.
// Only characters the label's own font draws are taken this way (no control character, tab or CR, nothing a
// fallback font with taller lines would draw); any other text, and any other label, is measured by Qt.
QSize TLabel::TextSize() {
    QLabel* l = Label();
    const QString text = l->text();
    if (text.isEmpty() || wordWrap_ || l->textFormat() != Qt::PlainText || !l->pixmap().isNull() || l->margin() != 0 ||
        l->indent() > 0 || l->frameWidth() != 0 || !l->contentsMargins().isNull() || !l->minimumSize().isNull() ||
        l->buddy() != nullptr)
        return l->sizeHint();
    // Polishing can change the font, so it has to come before the font is read and compared with
    // the remembered one.
    l->ensurePolished();
    const int flags = static_cast<int>(QStyle::visualAlignment(l->layoutDirection(), l->alignment()) &
                                       ~(Qt::AlignVCenter | Qt::AlignHCenter));
    if (!lineWidths_)
        lineWidths_ = std::make_unique<LineWidths>();
    LineWidths& m = *lineWidths_;
    // Widths hold for one font and one set of flags. The limit of 512 lines keeps a label whose
    // caption changes all the time from gathering widths without end.
    if (m.flags != flags || m.font != l->font() || m.widths.size() > 512) {
        m = LineWidths();
        m.font = l->font();
        m.flags = flags;
    }
    const QFontMetrics fm(m.font);
    const QRect box(0, 0, 2000, 2000);
    int width = 0, lines = 0;
    // The "<=" lets a line break at the end open one more, empty line: "a\n" gives start 0, then
    // start 2, which equals the size, and so two lines.
    for (qsizetype start = 0; start <= text.size(); ++lines) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        const QString line = text.mid(start, end - start);
        auto it = m.widths.find(line);
        if (it == m.widths.end()) {
            bool drawn = true;
            for (const QChar c : line)
                drawn = drawn && m.Drawn(fm, c);
            // A width of -1 marks a line that must not be measured here. It is remembered like a
            // real width, so its characters are not checked again, and one such line sends the
            // whole text to Qt's measure.
            it = m.widths.emplace(line, drawn ? fm.boundingRect(box, flags, line).width() : -1).first;
        }
        if (it->second < 0)
            return l->sizeHint();
        width = std::max(width, it->second);
        start = end + 1;
    }
    // Adds the missing heights one by one. With one height known and three lines wanted, it
    // measures "x\nx" and then "x\nx\nx", and the result is read at index 2. The text is not empty
    // here, so there is at least one line.
    while (static_cast<int>(m.heights.size()) < lines) {
        QString sample = QStringLiteral("x");
        for (size_t k = 0; k < m.heights.size(); ++k)
            sample += QStringLiteral("\nx");
        m.heights.push_back(fm.boundingRect(box, flags, sample).height());
    }
    return QSize(width, m.heights[static_cast<size_t>(lines) - 1]);
}

// Whoever asks for the widget may read its size, so a waiting measure is made first. ClientWidget
// does the same.
QWidget* TLabel::GeometryWidget() const {
    Settle();
    return widget_;
}

QWidget* TLabel::ClientWidget() const {
    Settle();
    return widget_;
}

// An auto-sized label takes the size of its text; a right-aligned one keeps its right edge. Off screen the
// measure waits (see PendingLabels).
void TLabel::AdjustBounds() {
    QLabel* l = Label();
    if (!autoSize_ || !l)
        return;
    // On screen the size must be right at once. A label that is still waiting goes through Settle,
    // which also takes it off the pending list.
    if (l->isVisible()) {
        if (measurePending_)
            Settle();
        else
            Measure();
    } else if (!measurePending_) {
        // The flag keeps the label from being listed twice, however many settings change before it
        // is shown.
        measurePending_ = true;
        PendingLabels().push_back(this);
    }
}

void TLabel::Settle() const {
    if (!measurePending_)
        return;
    // The method is const because the const widget getters call it; the size it settles was
    // already due.
    auto* self = const_cast<TLabel*>(this);
    // Cleared before measuring: code that Measure runs may ask for the widget, which calls Settle
    // again, and that call must find nothing waiting.
    self->measurePending_ = false;
    auto& pending = PendingLabels();
    pending.erase(std::remove(pending.begin(), pending.end(), self), pending.end());
    self->Measure();
}

void TLabel::Measure() {
    QLabel* l = Label();
    if (!autoSize_ || !l)
        return;
    QSize s = TextSize();
    // A wrapped label keeps its width and only its height follows the text. The height is at least
    // one pixel when the text has any height at all.
    if (wordWrap_)
        s = QSize(l->width(), std::max(l->heightForWidth(l->width()), s.height() > 0 ? 1 : 0));
    int left = l->x();
    // Keeps the right edge: a label at 100 that is 50 wide and shrinks to 30 moves to 120, so it
    // still ends at 150.
    if (alignment_ == taRightJustify)
        left = l->x() + l->width() - s.width();
    SetBounds(left, l->y(), s.width(), s.height());
}

// --- TEdit --------------------------------------------------------------------------------------------------

TEdit::TEdit(TControl* parent) : TControl(parent, NewLineEdit()) {
    widget_->resize(121, 21);
    // A line edit has a length limit of its own by default. It is lifted here, because a MaxLength
    // of zero means no limit.
    Editor()->setMaxLength(INT_MAX);
    // Program changes are made with the widget's signals blocked: whatever arrives here is the user's.
    QObject::connect(Editor(), &QLineEdit::textChanged, EventContext(), [this] { UserEdited(); });
}

QLineEdit* TEdit::Editor() const {
    return static_cast<QLineEdit*>(widget_.data());
}

std::string TEdit::Caption() const {
    return Editor() ? FromQString(Editor()->text()) : std::string();
}

// What the program puts in goes through here: first the letter case, then the cut to MaxLength,
// counted in bytes of program text. A limit of zero cuts nothing.
std::string TEdit::Fitted(std::string text) const {
    if (charCase_ == ecUpperCase)
        text = AnsiUpperCase(text);
    else if (charCase_ == ecLowerCase)
        text = AnsiLowerCase(text);
    if (maxLength_ > 0 && static_cast<int>(text.size()) > maxLength_)
        text.resize(static_cast<size_t>(maxLength_));
    return text;
}

void TEdit::SetCaption(const std::string& text) {
    QLineEdit* e = Editor();
    if (!e)
        return;
    std::string fitted = Fitted(text);
    // Compared after fitting, so a text that differs only in what Fitted changes does not count as
    // a change and fires no OnChange.
    if (fitted == Caption())
        return;
    {
        // Blocked so that UserEdited does not run as well and fire a second OnChange. The block
        // ends before Change, so a handler works with live signals.
        QSignalBlocker block(e);
        e->setText(ToQString(fitted));
    }
    Change();
}

void TEdit::UserEdited() {
    QLineEdit* e = Editor();
    // Only the letter case has to be put right here, since the widget holds the user to the length
    // limit itself.
    if (charCase_ != ecNormal) {
        std::string typed = FromQString(e->text());
        std::string fitted = Fitted(typed);
        if (fitted != typed) {
            int pos = e->cursorPosition();
            QSignalBlocker block(e);
            e->setText(ToQString(fitted));
            // Setting the text moves the cursor to the end. Without this, a letter typed in the
            // middle of a word would send the user there.
            e->setCursorPosition(pos);
        }
    }
    Change();
}

// The classic edit fires OnChange for every change of its text. A handler that rewrites the text gets one
// nested OnChange; a further rewrite from inside that one fires nothing, so a handler that never settles cannot
// recurse without end.
void TEdit::Change() {
    if (changeDepth_ >= 2)
        return;
    // The first call runs at depth 0 and a rewrite from its handler at depth 1; a rewrite from
    // that one finds 2 and returns above.
    ++changeDepth_;
    FireNotify(OnChange);
    --changeDepth_;
}

void TEdit::SetMaxLength(int length) {
    // A negative length counts as zero, which means no limit.
    maxLength_ = std::max(0, length);
    if (Editor())
        Editor()->setMaxLength(maxLength_ > 0 ? maxLength_ : INT_MAX);
}

bool TEdit::ReadOnly() const {
    return Editor() && Editor()->isReadOnly();
}

void TEdit::SetReadOnly(bool on) {
    if (Editor())
        Editor()->setReadOnly(on);
}

void TEdit::SetPasswordChar(char c) {
    // The widget is only told whether to hide the text; it draws its own mask, not this character.
    passwordChar_ = c;
    if (Editor())
        Editor()->setEchoMode(c ? QLineEdit::Password : QLineEdit::Normal);
}

void TEdit::SetCharCase(TEditCharCase c) {
    // The text already there is not touched now. It takes the new case with the user's next edit,
    // when UserEdited fits the whole text.
    charCase_ = c;
}

int TEdit::SelStart() const {
    QLineEdit* e = Editor();
    if (!e)
        return 0;
    // With a selection the cursor can stand at either end of it, so the start of the selection is
    // asked for instead.
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void TEdit::SetSelStart(int start) {
    if (Editor())
        Editor()->setCursorPosition(std::clamp(start, 0, static_cast<int>(Editor()->text().size())));
}

int TEdit::SelLength() const {
    return Editor() ? static_cast<int>(Editor()->selectedText().size()) : 0;
}

void TEdit::SetSelLength(int length) {
    // The selection is built from the present SelStart, so a caller sets the start first and the
    // length after it. A negative length selects nothing.
    if (Editor())
        Editor()->setSelection(SelStart(), std::max(0, length));
}

std::string TEdit::SelText() const {
    return Editor() ? FromQString(Editor()->selectedText()) : std::string();
}

void TEdit::SetSelText(const std::string& text) {
    QLineEdit* e = Editor();
    if (!e)
        return;
    std::string before = Caption();
    {
        QSignalBlocker block(e);
        // The insert replaces the selection if there is one. Fitted sees only the inserted piece;
        // the widget's own limit holds the length of the whole.
        e->insert(ToQString(Fitted(text)));
    }
    // Replacing a selection with the same text, or inserting into a full edit, changes nothing and
    // so fires nothing.
    if (Caption() != before)
        Change();
}

void TEdit::SelectAll() {
    if (Editor())
        Editor()->selectAll();
}

// --- TMemo --------------------------------------------------------------------------------------------------

TMemo::TMemo(TControl* parent) : TControl(parent, new QPlainTextEdit) {
    QPlainTextEdit* e = Editor();
    widget_->resize(185, 89);
    e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    SetScrollBars(ssNone);
    // The mirror is made before the list gets its handler, since LinesChanged uses it.
    mirror_ = std::make_unique<LazyMirror>(e, [this] { UpdateWidget(); });
    lines_.OnChange = [this] { LinesChanged(); };
    QObject::connect(e, &QPlainTextEdit::textChanged, EventContext(), [this] { UserEdited(); });
    // The document reports where an edit took place before the editor reports that its text
    // changed, so ClampTyped finds the place of the very edit that UserEdited is handling.
    QObject::connect(e->document(), &QTextDocument::contentsChange, EventContext(), [this](int pos, int, int added) {
        lastEditPos_ = pos;
        lastEditAdded_ = added;
    });
    mouse_ = ForwardViewportMouse(this, e->viewport(), true);
}

TMemo::~TMemo() {
    // The list must not call back into a memo that is being taken apart.
    lines_.OnChange = nullptr;
}

QPlainTextEdit* TMemo::Editor() const {
    return static_cast<QPlainTextEdit*>(widget_.data());
}

int TMemo::WidgetUpdates() const {
    return mirror_->Updates();
}

// The text exists twice, in lines_ and in the widget, and at most one side is ahead. widgetNewer_
// means the user's edits are not in the list yet; a stale mirror means the widget does not show
// the list yet. Reading the list therefore first fetches what was typed.
TStrings& TMemo::Lines() {
    PullFromWidget();
    return lines_;
}

const TStrings& TMemo::Lines() const {
    PullFromWidget();
    return lines_;
}

std::string TMemo::Caption() const {
    return Lines().Text();
}

void TMemo::SetCaption(const std::string& text) {
    if (text != Caption())
        Lines().SetText(text);
}

void TMemo::LinesChanged() {
    // While PullFromWidget copies the widget's text into the list, the change is the user's and
    // was announced when it was made. Passing it on would send the text back to the widget and
    // fire OnChange again.
    if (pulling_)
        return;
    // The program's lines now count, and the widget's text must not be pulled over them.
    widgetNewer_ = false;
    mirror_->Changed();
    FireNotify(OnChange);
}

void TMemo::UpdateWidget() {
    QPlainTextEdit* e = Editor();
    if (!e)
        return;
    std::string joined;
    size_t size = 0;
    for (const auto& l : lines_.Lines())
        size += l.size() + 1;
    joined.reserve(size);
    for (int i = 0; i < lines_.Count(); ++i) {
        if (i > 0)
            joined += '\n';
        joined += lines_[i];
    }
    // Setting the text scrolls the widget back to the top, so the position is put back afterwards.
    int scroll = e->verticalScrollBar()->value();
    // Without the block the new text would come back through UserEdited as if it had been typed.
    QSignalBlocker block(e);
    e->setPlainText(ToQString(joined));
    e->verticalScrollBar()->setValue(scroll);
    widgetNewer_ = false;
}

void TMemo::UserEdited() {
    // A program change not yet shown wins over a keystroke made on the old text.
    if (mirror_->Stale())
        return;
    // The text is cut to its limit before it is marked as the newer one, and marked before
    // OnChange fires, so a handler that reads Lines gets the final text. The copying itself waits
    // until someone asks.
    ClampTyped();
    widgetNewer_ = true;
    FireNotify(OnChange);
}

void TMemo::PullFromWidget() const {
    if (!widgetNewer_ || !Editor())
        return;
    widgetNewer_ = false;
    pulling_ = true;
    // The raw text: a non-breaking space the program put in stays one.
    lines_.SetText(FromDocumentText(Editor()->document()->toRawText(), "\n"));
    pulling_ = false;
}

// MaxLength limits what the user types or pastes (a line break counts two characters, as CR LF).
void TMemo::ClampTyped() {
    if (maxLength_ <= 0)
        return;
    QTextDocument* doc = Editor()->document();
    // The document counts a final paragraph end that is not part of the text, hence the first -1,
    // and each break once, hence the added block count. "ab" and "cd" on two lines give 6 - 1 + 1
    // = 6: four letters and one CR LF.
    auto length = [doc] { return doc->characterCount() - 1 + (doc->blockCount() - 1); };
    // Copied, because the removal below is itself an edit that makes the document report a new
    // position.
    int pos = lastEditPos_;
    int added = lastEditAdded_;
    QSignalBlocker block(Editor());
    while (added > 0 && length() > maxLength_) {
        int excess = std::min(added, length() - maxLength_);
        QTextCursor c(doc);
        // The tail of the text just put in is cut. If 5 characters were pasted at 3 and the text
        // is 2 over its limit, positions 6 to 8 go.
        c.setPosition(pos + added - excess);
        c.setPosition(pos + added, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        added -= excess;
    }
}

void TMemo::SetReadOnly(bool on) {
    readOnly_ = on;
    Editor()->setReadOnly(on);
}

void TMemo::SetScrollBars(TScrollStyle s) {
    scrollBars_ = s;
    // A bar is either always there or not there at all; it does not come and go with the length of
    // the text.
    bool h = s == ssHorizontal || s == ssBoth;
    bool v = s == ssVertical || s == ssBoth;
    Editor()->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Editor()->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetWordWrap(bool on) {
    wordWrap_ = on;
    Editor()->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

int TMemo::TabWidth() const {
    return static_cast<int>(Editor()->tabStopDistance());
}

void TMemo::SetTabWidth(int pixels) {
    Editor()->setTabStopDistance(std::max(1, pixels));
}

// Qt counts a paragraph break as one character, the classic memo as two (CR LF).
int TMemo::FromWidgetPos(int pos) const {
    // The number of the block is the number of breaks before the position, and each adds one. With
    // "ab" and "cd" on two lines, the "c" is at 3 for Qt and at 4 for the program.
    QTextBlock b = Editor()->document()->findBlock(pos);
    return pos + (b.isValid() ? b.blockNumber() : 0);
}

// Walks the lines and takes off each line's length plus two for its CR LF. In the same text, 4
// leaves 0 in the second line and gives 3. A position between CR and LF, here 3, leaves -1 and
// gives the end of the first line; one beyond the text gives its end.
int TMemo::ToWidgetPos(int pos) const {
    QTextDocument* doc = Editor()->document();
    pos = std::max(0, pos);
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        int len = b.length() - 1;
        if (pos <= len)
            return b.position() + pos;
        pos -= len + 2;
        if (pos < 0)
            return b.position() + len;
    }
    return doc->characterCount() - 1;
}

int TMemo::SelStart() const {
    // A position means nothing while the widget still shows older lines, so a waiting update is
    // made first. The other selection methods do the same.
    mirror_->Flush();
    return FromWidgetPos(Editor()->textCursor().selectionStart());
}

void TMemo::SetSelStart(int start) {
    mirror_->Flush();
    QTextCursor c = Editor()->textCursor();
    c.setPosition(ToWidgetPos(start));
    Editor()->setTextCursor(c);
}

int TMemo::SelLength() const {
    mirror_->Flush();
    QTextCursor c = Editor()->textCursor();
    // Both ends are converted before subtracting, so that breaks inside the selection count two:
    // "b", break, "c" is 3 for Qt and 4 here.
    return FromWidgetPos(c.selectionEnd()) - FromWidgetPos(c.selectionStart());
}

void TMemo::SetSelLength(int length) {
    // SelStart also flushes the mirror, so the cursor taken next belongs to the current text.
    int start = SelStart();
    QTextCursor c = Editor()->textCursor();
    c.setPosition(ToWidgetPos(start));
    c.setPosition(ToWidgetPos(start + std::max(0, length)), QTextCursor::KeepAnchor);
    Editor()->setTextCursor(c);
}

std::string TMemo::SelText() const {
    mirror_->Flush();
    // CR LF breaks, so that the text agrees with the two characters SelLength counts for each of
    // them.
    return FromDocumentText(Editor()->textCursor().selectedText(), "\r\n");
}

void TMemo::SetSelText(const std::string& text) {
    mirror_->Flush();
    QTextCursor c = Editor()->textCursor();
    {
        // With signals blocked UserEdited does not run, so MaxLength does not cut what the program
        // inserts. The mark and the event it would have given follow below.
        QSignalBlocker block(Editor());
        c.insertText(ToDocumentText(text));
    }
    // textCursor returns a copy. Handing it back moves the visible cursor behind the inserted
    // text.
    Editor()->setTextCursor(c);
    widgetNewer_ = true;
    FireNotify(OnChange);
}

void TMemo::SelectAll() {
    mirror_->Flush();
    Editor()->selectAll();
}

void TMemo::CopyToClipboard() {
    mirror_->Flush();
    QString text = Editor()->textCursor().selectedText();
    // Qt parts selected paragraphs with U+2029; the clipboard gets ordinary line breaks instead.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QApplication::clipboard()->setText(text);
}

// --- TRichEdit ----------------------------------------------------------------------------------------------

bool DefaultLoadParagraphs(const std::string& path, TStrings& paragraphs) {
    return LoadRtfFile(path, paragraphs);
}

bool DefaultSaveParagraphs(const std::string& path, const TStrings& paragraphs) {
    return SaveRtfFile(path, paragraphs);
}

bool DefaultPrintParagraphs(const std::string& title, const TStrings& lines) {
    return PrintParagraphs(title, lines);
}

// Loading, saving and printing go through these three pointers, so they can be replaced. A null
// one makes the matching TRichEdit method return false.
ParagraphLoader RtfLoadParagraphs = DefaultLoadParagraphs;
ParagraphSaver RtfSaveParagraphs = DefaultSaveParagraphs;
RichEditPrinter RichEditPrintHook = DefaultPrintParagraphs;

namespace {
// Initialising this constant registers the reset that puts the default functions back, so that a
// replaced one does not outlast a reset.
const bool kHooksReset = [] {
    RegisterReset([] {
        RtfLoadParagraphs = DefaultLoadParagraphs;
        RtfSaveParagraphs = DefaultSaveParagraphs;
        RichEditPrintHook = DefaultPrintParagraphs;
    });
    return true;
}();
}  // namespace

TRichEdit::TRichEdit(TControl* parent) : TMemo(parent) {}

bool TRichEdit::LoadFromFile(const std::string& path) {
    // Loaded into a list of its own first, so a failed load leaves the memo's text and its events
    // alone.
    TStringList paragraphs;
    if (!RtfLoadParagraphs || !RtfLoadParagraphs(path, paragraphs))
        return false;
    Lines().Assign(paragraphs);
    return true;
}

bool TRichEdit::SaveToFile(const std::string& path) const {
    // Lines brings in what the user has typed, so the file gets the text as it is on screen.
    return RtfSaveParagraphs && RtfSaveParagraphs(path, Lines());
}

bool TRichEdit::Print(const std::string& title) const {
    return RichEditPrintHook && RichEditPrintHook(title, Lines());
}

// --- TButton ------------------------------------------------------------------------------------------------

namespace {

// Searches depth first in the order of the controls. A button that is hidden or disabled is passed
// over and the search goes on, so two buttons may share a role as long as one can be used at a
// time. Null when there is none.
TButton* FindRoleButton(const TControl* parent, bool isDefault) {
    for (TControl* c : parent->Controls()) {
        if (auto* b = dynamic_cast<TButton*>(c)) {
            if ((isDefault ? b->Default() : b->Cancel()) && b->Widget() && b->Widget()->isVisible() &&
                b->Widget()->isEnabled())
                return b;
        }
        if (TButton* inner = FindRoleButton(c, isDefault))
            return inner;
    }
    return nullptr;
}

// Enter and Esc that no control of the form used reach its window; they click its Default or Cancel button.
class FormKeys : public QObject {
public:
    // The window is the watcher's QObject parent and deletes it. The object name is what
    // WatchFormKeys looks for to see that a window already has one.
    FormKeys(TForm* form, QWidget* window) : QObject(window), form_(form) {
        setObjectName(Name());
        window->installEventFilter(this);
    }
    static QString Name() { return QStringLiteral("pelagorFormKeys"); }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || watched != parent())
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        // Enter works with Shift too, and the keypad's Enter carries a modifier of its own, so
        // only Ctrl and Alt are ruled out. Esc counts only without any modifier.
        bool enter = (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) &&
                     !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        bool escape = ke->key() == Qt::Key_Escape && ke->modifiers() == Qt::NoModifier;
        if (!enter && !escape)
            return false;
        // Enter asks for the Default button and Esc for the Cancel button. When none can be
        // clicked, the key goes on to the window.
        TButton* b = FindRoleButton(form_, enter);
        if (!b)
            return false;
        b->Click();
        return true;
    }

private:
    TForm* form_;
};

}  // namespace

TButton::TButton(TControl* parent) : TControl(parent, new QPushButton) {
    widget_->resize(75, 25);
    // Enter on a focused button clicks it, as on a classic dialog.
    Button()->setAutoDefault(true);
    // The click goes through Click, the same method the form's key watcher calls, so mouse and
    // keys have the same effect.
    QObject::connect(Button(), &QPushButton::clicked, EventContext(), [this] { Click(); });
}

TButton::~TButton() = default;

QPushButton* TButton::Button() const {
    return static_cast<QPushButton*>(widget_.data());
}

void TButton::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    if (Button())
        Button()->setText(ToQString(caption));
}

void TButton::SetDefault(bool on) {
    default_ = on;
    if (Button())
        Button()->setDefault(on);
    WatchFormKeys();
}

void TButton::SetCancel(bool on) {
    cancel_ = on;
    WatchFormKeys();
}

// The form's key watcher is made once per form; a button not yet on a form tries again when it is shown.
void TButton::WatchFormKeys() {
    // A button with neither role needs no watcher. A watcher once made stays when the role is
    // taken away, since FindRoleButton asks for the roles at each key press.
    if ((!default_ && !cancel_) || !widget_)
        return;
    if (!showHook_) {
        showHook_ = std::make_unique<EventHook>([this](QObject*, QEvent* e) {
            if (e->type() == QEvent::Show)
                WatchFormKeys();
            return false;
        });
        widget_->installEventFilter(showHook_.get());
    }
    TForm* form = ParentFormOf(this);
    QWidget* window = form ? form->Window() : nullptr;
    // The watcher is a direct child of its window, so one found deeper down would belong to
    // something else.
    if (!window || window->findChild<QObject*>(FormKeys::Name(), Qt::FindDirectChildrenOnly))
        return;
    new FormKeys(form, window);
}

void TButton::Click() {
    // The form has its modal result before the base class handles the click, so a handler run from
    // there can still change it, for example to keep a dialog open.
    if (modalResult_ != mrNone) {
        if (TForm* form = ParentFormOf(this))
            form->SetModalResult(modalResult_);
    }
    TControl::Click();
}

// --- TBitBtn ------------------------------------------------------------------------------------------------

namespace {

struct KindInfo {
    const char* caption;
    int modalResult;
    QStyle::StandardPixmap icon;
};

// The kind is the index into the table, so the rows must stay in the order of TBitBtnKind and a
// new kind needs its row in the same place. Callers leave out bkCustom, which has no standard
// look.
const KindInfo& InfoOf(TBitBtnKind kind) {
    static const KindInfo infos[] = {
        {"", mrNone, QStyle::SP_CustomBase},
        {"OK", mrOk, QStyle::SP_DialogOkButton},
        {"Cancel", mrCancel, QStyle::SP_DialogCancelButton},
        {"&Help", mrNone, QStyle::SP_DialogHelpButton},
        {"&Yes", mrYes, QStyle::SP_DialogYesButton},
        {"&No", mrNo, QStyle::SP_DialogNoButton},
        {"&Close", mrNone, QStyle::SP_DialogCloseButton},
        {"Abort", mrAbort, QStyle::SP_DialogAbortButton},
        {"&Retry", mrRetry, QStyle::SP_DialogRetryButton},
        {"&Ignore", mrIgnore, QStyle::SP_DialogIgnoreButton},
        {"&All", mrAll, QStyle::SP_DialogApplyButton},
    };
    return infos[static_cast<int>(kind)];
}

// The style's icon reads every size it has (up to 128 pixels) when it is made. On a screen of one pixel per
// pixel the button draws it at 16, which is the style's own small picture where that is 16 by 16.
QIcon KindIcon(QStyle* style, QStyle::StandardPixmap which) {
    if (qApp->devicePixelRatio() <= 1.0) {
        QPixmap small = style->standardPixmap(which);
        // A style whose picture has another size falls through to its full icon.
        if (small.size() == QSize(16, 16))
            return QIcon(small);
    }
    return style->standardIcon(which);
}

}  // namespace

TBitBtn::TBitBtn(TControl* parent) : TButton(parent) {}

// A kind sets the standard caption, modal result and role; the program may change the caption afterwards.
void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    // bkCustom leaves the caption, result and roles as they are. Any other kind sets both roles,
    // so changing from OK to Cancel also takes the Default role away.
    if (kind != bkCustom) {
        const KindInfo& info = InfoOf(kind);
        SetDefault(kind == bkOK || kind == bkYes);
        SetCancel(kind == bkCancel || kind == bkNo);
        SetCaption(info.caption);
        SetModalResult(info.modalResult);
    }
    UpdateIcon();
}

void TBitBtn::SetDrawnGlyph(int width, int height, const std::function<void(TCanvas&)>& draw) {
    // Not a path, only a mark that the button has a picture of its own, which keeps UpdateIcon
    // from replacing it.
    glyph_ = "(drawn)";
    if (Button()) {
        Button()->setIcon(DrawnIcon(width, height, draw));
        Button()->setIconSize(QSize(width, height));
    }
}

bool TBitBtn::SetGlyph(const std::string& path) {
    QIcon icon;
    bool ok = !path.empty() && LoadGlyph(path, icon);
    // An empty path or an unreadable file clears the glyph, and UpdateIcon then brings back the
    // icon of the kind.
    glyph_ = ok ? path : std::string();
    if (ok && Button())
        Button()->setIcon(icon);
    else
        UpdateIcon();
    return ok;
}

void TBitBtn::UpdateIcon() {
    if (!glyph_.empty() || !Button())
        return;
    if (kind_ == bkCustom)
        Button()->setIcon(QIcon());
    else
        Button()->setIcon(KindIcon(Button()->style(), InfoOf(kind_).icon));
}

void TBitBtn::Click() {
    // A Close button on a form only closes it: neither the modal result nor the base class's click
    // is reached. Without a form it acts as any other button.
    if (kind_ == bkClose) {
        if (TForm* form = ParentFormOf(this)) {
            form->Close();
            return;
        }
    }
    TButton::Click();
}

// --- TSpeedButton -------------------------------------------------------------------------------------------

TSpeedButton::TSpeedButton(TControl* parent) : TControl(parent, new QToolButton) {
    widget_->resize(23, 22);
    // A click must not take the focus away from the control the user is working in.
    Button()->setFocusPolicy(Qt::NoFocus);
    // Checkable so that the widget can look pressed. Qt then toggles it at each click, which
    // ShowDown puts right from down_.
    Button()->setCheckable(true);
    Button()->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QObject::connect(Button(), &QToolButton::clicked, EventContext(), [this] { UserClicked(); });
}

QToolButton* TSpeedButton::Button() const {
    return static_cast<QToolButton*>(widget_.data());
}

void TSpeedButton::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    if (!Button())
        return;
    Button()->setText(ToQString(caption));
    // Text alone without a picture, the picture alone without a caption, otherwise both. The glyph
    // setters call this method with the present caption just to choose the style again.
    Button()->setToolButtonStyle(glyph_.empty() && !picture_ ? Qt::ToolButtonTextOnly
                                 : caption.empty()           ? Qt::ToolButtonIconOnly
                                                             : Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton::SetFlat(bool on) {
    flat_ = on;
    if (Button())
        Button()->setAutoRaise(on);
}

// The speed buttons with the same index on the same parent, this one included. Empty for index
// zero, which means no group.
std::vector<TSpeedButton*> TSpeedButton::Group() const {
    std::vector<TSpeedButton*> group;
    if (groupIndex_ == 0 || !Parent())
        return group;
    for (TControl* c : Parent()->Controls()) {
        auto* b = dynamic_cast<TSpeedButton*>(c);
        if (b && b->groupIndex_ == groupIndex_)
            group.push_back(b);
    }
    return group;
}

// As the classic button: outside a group it never stays down, and a down button of a group comes up only when
// another of the group goes down, or with AllowAllUp.
void TSpeedButton::SetDown(bool down) {
    if (groupIndex_ == 0)
        down = false;
    // A button that is down may come up only with AllowAllUp. Otherwise the request is ignored,
    // and ShowDown at the end still brings the widget back in line.
    if (down != down_ && !(down_ && !allowAllUp_)) {
        down_ = down;
        if (down) {
            for (TSpeedButton* other : Group()) {
                if (other != this && other->down_) {
                    // Set directly, because SetDown would refuse to raise a button that does not
                    // allow all of them up.
                    other->down_ = false;
                    other->ShowDown();
                }
            }
        }
    }
    ShowDown();
}

void TSpeedButton::ShowDown() {
    if (!Button())
        return;
    QSignalBlocker block(Button());
    Button()->setChecked(down_);
}

void TSpeedButton::UserClicked() {
    // The state changes before Click, so a handler sees the new one. A click on a button that must
    // stay down still reaches the handler.
    if (groupIndex_ > 0)
        SetDown(!down_);
    ShowDown();  // Qt toggled the widget itself
    Click();
}

void TSpeedButton::SetGroupIndex(int index) {
    groupIndex_ = std::max(0, index);
    if (groupIndex_ == 0)
        down_ = false;
    ShowDown();
}

void TSpeedButton::SetAllowAllUp(bool on) {
    allowAllUp_ = on;
    // The setting belongs to the group as a whole, so the others take it over. Outside a group the
    // list is empty and only this button keeps it.
    for (TSpeedButton* b : Group())
        b->allowAllUp_ = on;
}

bool TSpeedButton::SetGlyph(const std::string& path) {
    QIcon icon;
    bool ok = !path.empty() && LoadGlyph(path, icon);
    // When loading fails the button loses its picture, and setting the caption again brings it
    // back to text alone.
    glyph_ = ok ? path : std::string();
    picture_ = false;
    if (Button())
        Button()->setIcon(ok ? icon : QIcon());
    SetCaption(Caption());
    return ok;
}

void TSpeedButton::SetDrawnGlyph(int width, int height, const std::function<void(TCanvas&)>& draw) {
    glyph_ = "(drawn)";
    picture_ = true;
    if (Button()) {
        Button()->setIcon(DrawnIcon(width, height, draw));
        // The icon is shown at the size it was drawn for, so it is not scaled.
        Button()->setIconSize(QSize(width, height));
    }
    SetCaption(Caption());
}

// --- TCheckBox ----------------------------------------------------------------------------------------------

TCheckBox::TCheckBox(TControl* parent) : TControl(parent, new QCheckBox) {
    widget_->resize(97, 17);
    // The user's click moves through the classic cycle: unchecked, checked, grayed (when allowed).
    QObject::connect(Box(), &QCheckBox::clicked, EventContext(), [this] {
        // Qt has already toggled the box by now, but state_ still holds the state before the
        // click. The next step is taken from it, and SetState then overrides what Qt shows.
        if (state_ == cbUnchecked)
            SetState(cbChecked);
        else if (state_ == cbChecked && allowGrayed_)
            SetState(cbGrayed);
        else
            SetState(cbUnchecked);
    });
}

QCheckBox* TCheckBox::Box() const {
    return static_cast<QCheckBox*>(widget_.data());
}

void TCheckBox::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    if (Box())
        Box()->setText(ToQString(caption));
}

void TCheckBox::SetState(TCheckBoxState state) {
    bool changed = state != state_;
    state_ = state;
    if (Box()) {
        QSignalBlocker block(Box());
        // The program may set the grayed state even where the user's clicks pass over it, so the
        // box must be able to show it.
        Box()->setTristate(allowGrayed_ || state == cbGrayed);
        Box()->setCheckState(state == cbChecked  ? Qt::Checked
                             : state == cbGrayed ? Qt::PartiallyChecked
                                                 : Qt::Unchecked);
    }
    // A change made by the program fires OnClick as well. Setting the same state only brings the
    // widget back in line.
    if (changed)
        FireNotify(OnClick);
}

// --- TRadioButton -------------------------------------------------------------------------------------------

TRadioButton::TRadioButton(TControl* parent) : TControl(parent, new QRadioButton) {
    widget_->resize(113, 17);
    // Qt's own exclusion would change the neighbouring buttons without their checked_ knowing.
    // SetChecked does that work instead.
    Button()->setAutoExclusive(false);
    QObject::connect(Button(), &QRadioButton::clicked, EventContext(), [this] {
        if (checked_)
            ShowChecked();  // a click on the checked button changes nothing
        else
            SetChecked(true);
    });
}

QRadioButton* TRadioButton::Button() const {
    return static_cast<QRadioButton*>(widget_.data());
}

void TRadioButton::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    if (Button())
        Button()->setText(ToQString(caption));
}

void TRadioButton::ShowChecked() {
    if (!Button())
        return;
    QSignalBlocker block(Button());
    Button()->setChecked(checked_);
}

void TRadioButton::SetChecked(bool on) {
    if (on == checked_) {
        ShowChecked();
        return;
    }
    checked_ = on;
    ShowChecked();
    if (!on)
        return;
    if (Parent()) {
        for (TControl* c : Parent()->Controls()) {
            auto* other = dynamic_cast<TRadioButton*>(c);
            if (other && other != this && other->checked_) {
                // The neighbours are cleared directly and get no OnClick; only the newly checked
                // button fires it. Unchecking a button fires nothing either.
                other->checked_ = false;
                other->ShowChecked();
            }
        }
    }
    FireNotify(OnClick);
}

// --- TGroupBox ----------------------------------------------------------------------------------------------

TGroupBox::TGroupBox(TControl* parent) : TControl(parent, new QGroupBox) {
    widget_->resize(185, 105);
}

QGroupBox* TGroupBox::Box() const {
    return static_cast<QGroupBox*>(widget_.data());
}

void TGroupBox::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    if (Box())
        Box()->setTitle(ToQString(caption));
}

// --- TPanel -------------------------------------------------------------------------------------------------

class PanelWidget : public QWidget {
public:
    explicit PanelWidget(TPanel* owner) : owner_(owner) {}
    // Set to null by the panel's destructor, because the widget may still be asked to paint after
    // its panel is gone.
    TPanel* owner_;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!owner_)
            return;
        QPainter p(this);
        // One pixel less on the right and at the bottom, so that lines drawn along these edges
        // fall inside the widget.
        QRect r = rect().adjusted(0, 0, -1, -1);
        // Light lines at the top and left look raised; lowered swaps the two colours. Each bevel
        // drawn shrinks the rectangle by a pixel, so the inner one lies within the outer one, and
        // bvNone takes no room.
        auto bevel = [&](TBevelCut cut) {
            if (cut == bvNone)
                return;
            QColor light(Qt::white);
            QColor dark(0xA0, 0xA0, 0xA0);
            if (cut == bvLowered)
                std::swap(light, dark);
            p.setPen(light);
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(dark);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
            r.adjust(1, 1, -1, -1);
        };
        bevel(owner_->bevelOuter_);
        bevel(owner_->bevelInner_);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r.adjusted(2, 0, -2, 0),
                   static_cast<int>(HorizontalAlignment(owner_->alignment_) | Qt::AlignVCenter) | Qt::TextSingleLine |
                       Qt::TextShowMnemonic,
                   ToQString(owner_->Caption()));
    }
};

// The widget gets the panel before the panel is fully built, so its constructor may only store the
// pointer.
TPanel::TPanel(TControl* parent) : TControl(parent, new PanelWidget(this)) {
    widget_->resize(185, 41);
    SetColor(clBtnFace);  // a panel paints its face
}

TPanel::~TPanel() {
    if (widget_)
        static_cast<PanelWidget*>(widget_.data())->owner_ = nullptr;
}

void TPanel::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    // The widget holds no text of its own: paintEvent asks the panel for the caption, bevels and
    // alignment, so a change to one of them needs a repaint.
    Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut b) {
    bevelOuter_ = b;
    Invalidate();
}

void TPanel::SetBevelInner(TBevelCut b) {
    bevelInner_ = b;
    Invalidate();
}

void TPanel::SetAlignment(TAlignment a) {
    alignment_ = a;
    Invalidate();
}

// --- TRadioGroup --------------------------------------------------------------------------------------------

namespace {

// A button of a radio group. The arrow keys move to the next or previous item and choose it, as in a classic
// dialog: the platform moves only the focus between buttons that are not exclusive by themselves.
class GroupRadioButton : public QRadioButton {
public:
    GroupRadioButton(const QString& text, QWidget* parent, std::function<void(int)> step)
        : QRadioButton(text, parent), step_(std::move(step)) {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        int step = 0;
        // Arrow keys on the keypad carry a modifier of their own, which is let through. With any
        // other modifier the key goes to Qt.
        if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (e->key() == Qt::Key_Right || e->key() == Qt::Key_Down)
                step = 1;
            else if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Up)
                step = -1;
        }
        if (step == 0) {
            QRadioButton::keyPressEvent(e);
            return;
        }
        step_(step);
    }

private:
    std::function<void(int)> step_;
};

}  // namespace

TRadioGroup::TRadioGroup(TControl* parent) : TControl(parent, new QGroupBox) {
    widget_->resize(185, 105);
    // The box owns the grid. UpdateWidget takes it back from there with a static cast, so the box
    // must keep this kind of layout.
    new QGridLayout(Box());
    mirror_ = std::make_unique<LazyMirror>(Box(), [this] { UpdateWidget(); });
    items_.OnChange = [this] { ItemsChanged(); };
}

TRadioGroup::~TRadioGroup() {
    items_.OnChange = nullptr;
}

QGroupBox* TRadioGroup::Box() const {
    return static_cast<QGroupBox*>(widget_.data());
}

void TRadioGroup::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    if (Box())
        Box()->setTitle(ToQString(caption));
}

void TRadioGroup::SetColumns(int columns) {
    columns_ = std::max(1, columns);
    // The number of columns decides where each button stands, so the next update builds all of
    // them anew.
    itemsStale_ = true;
    mirror_->Changed();
}

// Changing the items keeps ItemIndex unless it falls off the end (then the last item), and fires nothing.
void TRadioGroup::ItemsChanged() {
    // With item 4 chosen and only three items left, the index becomes 2; with no items left it
    // becomes -1, nothing chosen.
    if (itemIndex_ >= items_.Count())
        itemIndex_ = items_.Count() - 1;
    itemsStale_ = true;
    mirror_->Changed();
}

void TRadioGroup::SetItemIndex(int index) {
    // With an empty list both limits are -1, so nothing can be chosen.
    index = std::clamp(index, -1, items_.Count() - 1);
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    ShowChecks();
    // Clearing the choice with -1 is shown but fires no OnClick.
    if (index >= 0)
        FireNotify(OnClick);
}

void TRadioGroup::ButtonClicked(int index) {
    if (index == itemIndex_)
        ShowChecks();  // Qt unchecked it; the classic group keeps it
    else
        SetItemIndex(index);
}

void TRadioGroup::ShowChecks() {
    if (itemsStale_)
        return;  // the next update shows them
    for (size_t i = 0; i < buttons_.size(); ++i) {
        QSignalBlocker block(buttons_[i]);
        buttons_[i]->setChecked(static_cast<int>(i) == itemIndex_);
    }
}

void TRadioGroup::UpdateWidget() {
    auto* grid = static_cast<QGridLayout*>(Box()->layout());
    if (itemsStale_) {
        // Cleared at the start, since ShowChecks at the end does nothing while it is set.
        itemsStale_ = false;
        // The old buttons may be inside their own click: they go later.
        for (QRadioButton* b : buttons_) {
            grid->removeWidget(b);
            b->hide();
            b->deleteLater();
        }
        buttons_.clear();
        int n = items_.Count();
        // No more columns than items, and rows rounded up. Items fill each column from the top:
        // seven in three columns need three rows, and item 4 goes to row 1 of column 1.
        int columns = std::max(1, std::min(columns_, n));
        int rows = n > 0 ? (n + columns - 1) / columns : 0;
        // A grid keeps the rows it once had, and a stretch left on an unused one would go on
        // taking height.
        for (int r = 0; r < grid->rowCount(); ++r)
            grid->setRowStretch(r, 0);
        // The items go where the group stands in the window's tab order, not after the controls made since.
        Box()->setFocusPolicy(Qt::TabFocus);
        QWidget* previous = Box();
        for (int i = 0; i < n; ++i) {
            // The button's own index is captured, while buttons_ is read when a key is pressed,
            // after all the buttons have been made.
            auto* b = new GroupRadioButton(ToQString(items_[i]), Box(), [this, i](int step) {
                const int count = static_cast<int>(buttons_.size());
                for (int k = 1; k < count; ++k) {
                    // The index wraps at both ends: of three items, a step of -1 from item 0 gives
                    // (-1 + 3) % 3 = 2. Disabled and hidden items are passed over, and with no
                    // other to go to nothing happens.
                    const int to = ((i + step * k) % count + count) % count;
                    if (buttons_[to]->isEnabled() && !buttons_[to]->isHidden()) {
                        buttons_[to]->setFocus(Qt::TabFocusReason);
                        ButtonClicked(to);
                        return;
                    }
                }
            });
            // As with single radio buttons, ShowChecks sets the marks from itemIndex_, and Qt must
            // not change them by itself.
            b->setAutoExclusive(false);
            QWidget::setTabOrder(previous, b);
            previous = b;
            // Made while the group shows: on screen at once, so that the window's first focus can be an item.
            if (Box()->isVisible())
                b->show();
            grid->addWidget(b, i % rows, i / rows);
            grid->setRowStretch(i % rows, 1);
            grid->setColumnStretch(i / rows, 1);
            QObject::connect(b, &QRadioButton::clicked, EventContext(), [this, i] { ButtonClicked(i); });
            buttons_.push_back(b);
        }
        // The box was a tab stop only while the order was laid out; the focus belongs to the
        // items.
        Box()->setFocusPolicy(Qt::NoFocus);
    }
    ShowChecks();
}

std::vector<QRadioButton*> TRadioGroup::Buttons() {
    // Builds the buttons for the current items first. The pointers hold only until the next
    // rebuild, which deletes the old buttons.
    mirror_->Flush();
    return buttons_;
}

}  // namespace vcl
