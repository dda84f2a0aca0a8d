/*
 * Implements actions, which hold a caption, hint, shortcut and state once for several controls. A
 * changed property notifies the action's listeners, and a link passes the new value on to its
 * control through callbacks. A list groups actions and runs the one matching a pressed shortcut.
 * Execute prefers the OnExecute handler and otherwise falls back on the built-in target, which for
 * the standard actions is the focused edit control, the MDI frame or the help system. Links watch
 * a lifetime token, so an action may be destroyed before them.
 */
#include "vcl/ActnList.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

#include "vcl/Dispatch.h"
#include "vcl/Forms.h"

namespace vcl {

// --- Actions -------------------------------------------------------------------------------------------------

TAction::TAction(TActionList* list) {
    SetActionList(list);
}

TAction::~TAction() {
    // Leaves the list, so that it keeps no pointer to a destroyed action.
    SetActionList(nullptr);
}

// Moves the action between lists and keeps both sides in step; null just detaches it. It joins at
// the end, and that order decides which action wins a shared shortcut.
void TAction::SetActionList(TActionList* list) {
    if (list == list_)
        return;
    if (list_) {
        auto& a = list_->actions_;
        a.erase(std::remove(a.begin(), a.end(), this), a.end());
    }
    list_ = list;
    if (list_)
        list_->actions_.push_back(this);
}

void TAction::SetCaption(const std::string& caption) {
    // An unchanged value notifies nobody, so a listener that writes the same value back does not
    // start an endless round. The other setters do the same.
    if (caption == caption_)
        return;
    caption_ = caption;
    Changed();
}

void TAction::SetHint(const std::string& hint) {
    if (hint == hint_)
        return;
    hint_ = hint;
    Changed();
}

void TAction::SetShortCut(TShortCut shortcut) {
    if (shortcut == shortcut_)
        return;
    shortcut_ = shortcut;
    Changed();
}

void TAction::SetChecked(bool checked) {
    if (checked == checked_)
        return;
    checked_ = checked;
    // Within a group above 0, checking one action unchecks the rest: with A checked, checking B
    // unchecks A, whose listeners run before B's. Unchecking touches no other action, so a group
    // may end up with none checked.
    if (checked && groupIndex_ > 0 && list_) {
        // Works on a copy, because the listeners called by SetChecked may add or remove actions of
        // the list.
        std::vector<TAction*> others = list_->actions_;
        for (TAction* a : others) {
            if (a != this && a->groupIndex_ == groupIndex_)
                a->SetChecked(false);
        }
    }
    Changed();
}

void TAction::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Changed();
}

void TAction::SetVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    Changed();
}

void TAction::SetImageIndex(int index) {
    if (index == imageIndex_)
        return;
    imageIndex_ = index;
    Changed();
}

bool TAction::Execute() {
    if (!enabled_)
        return false;
    if (OnExecute) {
        // The handler is copied because it may replace OnExecute, or destroy this action, while it
        // runs.
        TNotifyEvent handler = OnExecute;
        Dispatch([&] { handler(this); });
        // True means that a handler was there to run; what it achieved is not reported.
        return true;
    }
    bool ran = false;
    Dispatch([&] { ran = ExecuteTarget(); });
    return ran;
}

int TAction::AddChangeListener(TChangeListener listener) {
    // Ids come from a counter and are not reused after a removal, so an old id cannot remove a
    // later listener.
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void TAction::RemoveChangeListener(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
        listeners_.end());
}

void TAction::Changed() {
    // A listener may unlink itself (or another) while it runs.
    auto listeners = listeners_;
    // Lets the loop notice that a listener destroyed this action; from then on listeners_ may not
    // be touched.
    std::weak_ptr<void> alive = alive_;
    for (const auto& [id, listener] : listeners) {
        if (alive.expired())
            return;
        // With listeners 1, 2 and 3, if 1 removes 2, then 2 is skipped and 3 still runs. A
        // listener added meanwhile is not in the copy and waits for the next change.
        bool stillThere =
            std::any_of(listeners_.begin(), listeners_.end(), [id = id](const auto& l) { return l.first == id; });
        if (stillThere)
            listener(*this);
    }
}

// --- Links ---------------------------------------------------------------------------------------------------

TActionLink::TActionLink(TAction* action, Client client)
    : action_(action), token_(action ? action->Token() : std::weak_ptr<void>()), client_(std::move(client)) {
    // A link without an action stays idle: no listener is added and Execute returns false.
    if (!action_)
        return;
    // The listener captures this link, so the destructor has to remove it while the action still
    // exists.
    listenerId_ = action_->AddChangeListener([this](const TAction& a) { Follow(a, false); });
    // The first pass sends every property, since a value equal to the link's initial one would
    // otherwise never reach the control.
    Follow(*action_, true);
}

TActionLink::~TActionLink() {
    if (TAction* a = Action())
        a->RemoveChangeListener(listenerId_);
}

TAction* TActionLink::Action() const {
    // The raw pointer is handed out only while the token lives; after the action is gone the link
    // acts as if it had none.
    return token_.expired() ? nullptr : action_;
}

bool TActionLink::Execute() {
    TAction* a = Action();
    return a && a->Execute();
}

// Compares with the values last seen and passes on only what differs. If a control was given its
// own caption, disabling the action calls just the enabled callback and leaves that caption alone.
void TActionLink::Follow(const TAction& a, bool all) {
    if ((all || a.Caption() != caption_) && client_.caption)
        client_.caption(a.Caption());
    if ((all || a.Hint() != hint_) && client_.hint)
        client_.hint(a.Hint());
    if ((all || a.ShortCut() != shortcut_) && client_.shortcut)
        client_.shortcut(a.ShortCut());
    if ((all || a.Checked() != checked_) && client_.checked)
        client_.checked(a.Checked());
    if ((all || a.Enabled() != enabled_) && client_.enabled)
        client_.enabled(a.Enabled());
    if ((all || a.Visible() != visible_) && client_.visible)
        client_.visible(a.Visible());
    if ((all || a.ImageIndex() != imageIndex_) && client_.imageIndex)
        client_.imageIndex(a.ImageIndex());
    caption_ = a.Caption();
    hint_ = a.Hint();
    shortcut_ = a.ShortCut();
    checked_ = a.Checked();
    enabled_ = a.Enabled();
    visible_ = a.Visible();
    imageIndex_ = a.ImageIndex();
}

// --- Action lists --------------------------------------------------------------------------------------------

TActionList::TActionList(TForm* owner) : owner_(owner) {
    handlerId_ = AddShortCutHandler(owner, [this](TShortCut shortcut) { return IsShortCut(shortcut); });
}

TActionList::~TActionList() {
    // The handler captures this list, so it must be unregistered before the list goes away.
    RemoveShortCutHandler(handlerId_);
    // Clears the back pointers directly, because SetActionList would erase from actions_ during
    // this loop. The actions themselves are not deleted.
    for (TAction* a : actions_)
        a->list_ = nullptr;
}

TAction* TActionList::Actions(int index) const {
    if (index < 0 || index >= ActionCount())
        return nullptr;
    return actions_[static_cast<size_t>(index)];
}

bool TActionList::IsShortCut(TShortCut shortcut) {
    // Without this test, a key event with no shortcut would match any action whose shortcut is
    // scNone.
    if (shortcut == scNone)
        return false;
    for (TAction* a : actions_) {
        // A disabled action is passed over, so a later enabled one with the same shortcut can take
        // the key. The search ends after the first run, and the key counts as handled whatever
        // Execute returns.
        if (a->ShortCut() == shortcut && a->Enabled()) {
            a->Execute();
            return true;
        }
    }
    return false;
}

// --- Standard edit actions -----------------------------------------------------------------------------------

QWidget* TEditAction::Target() {
    QWidget* w = QApplication::focusWidget();
    // With no focus widget in the application, the active form's own record of its focused child
    // is used.
    if (!w) {
        if (TForm* f = Screen().ActiveForm())
            w = f->Window() ? f->Window()->focusWidget() : nullptr;
    }
    // The viewport of a multi-line edit may hold the focus for it.
    for (QWidget* c : {w, w ? w->parentWidget() : nullptr}) {
        if (qobject_cast<QLineEdit*>(c) || qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QTextEdit*>(c))
            return c;
    }
    return nullptr;
}

namespace {

// Runs `line`, `plain` or `rich` on the focused edit control; false when none has the focus.
template <class L, class P, class R>
bool OnEdit(QWidget* target, L line, P plain, R rich) {
    // QPlainTextEdit and QTextEdit do not derive from each other, so each needs its own test. The
    // result says that an edit control was found, not that its text changed.
    if (auto* e = qobject_cast<QLineEdit*>(target)) {
        line(e);
        return true;
    }
    if (auto* e = qobject_cast<QPlainTextEdit*>(target)) {
        plain(e);
        return true;
    }
    if (auto* e = qobject_cast<QTextEdit*>(target)) {
        rich(e);
        return true;
    }
    return false;
}

template <class E>
void RemoveSelection(E* edit) {
    // textCursor returns a copy, so it is set back after the removal. Without a selection nothing
    // is removed.
    QTextCursor cursor = edit->textCursor();
    cursor.removeSelectedText();
    edit->setTextCursor(cursor);
}

}  // namespace

bool TEditCut::ExecuteTarget() {
    return OnEdit(
        Target(), [](QLineEdit* e) { e->cut(); }, [](QPlainTextEdit* e) { e->cut(); }, [](QTextEdit* e) { e->cut(); });
}

bool TEditCopy::ExecuteTarget() {
    return OnEdit(
        Target(), [](QLineEdit* e) { e->copy(); }, [](QPlainTextEdit* e) { e->copy(); },
        [](QTextEdit* e) { e->copy(); });
}

bool TEditPaste::ExecuteTarget() {
    return OnEdit(
        Target(), [](QLineEdit* e) { e->paste(); }, [](QPlainTextEdit* e) { e->paste(); },
        [](QTextEdit* e) { e->paste(); });
}

bool TEditSelectAll::ExecuteTarget() {
    return OnEdit(
        Target(), [](QLineEdit* e) { e->selectAll(); }, [](QPlainTextEdit* e) { e->selectAll(); },
        [](QTextEdit* e) { e->selectAll(); });
}

bool TEditUndo::ExecuteTarget() {
    return OnEdit(
        Target(), [](QLineEdit* e) { e->undo(); }, [](QPlainTextEdit* e) { e->undo(); },
        [](QTextEdit* e) { e->undo(); });
}

bool TEditDelete::ExecuteTarget() {
    // Deletes the selection only, as the classic action does.
    return OnEdit(
        Target(),
        [](QLineEdit* e) {
            // QLineEdit::del without a selection would delete the character after the cursor.
            if (e->hasSelectedText())
                e->del();
        },
        [](QPlainTextEdit* e) { RemoveSelection(e); }, [](QTextEdit* e) { RemoveSelection(e); });
}

// --- Standard window actions ---------------------------------------------------------------------------------

TForm* TWindowAction::Frame() const {
    // An explicitly set form decides alone: if it is no MDI frame the result is null, with no
    // fallback. Otherwise the list's owner is tried first, then the main form.
    if (form_)
        return form_->FormStyle() == fsMDIForm ? form_ : nullptr;
    if (ActionList() && ActionList()->Owner() && ActionList()->Owner()->FormStyle() == fsMDIForm)
        return ActionList()->Owner();
    TForm* main = Application().MainForm();
    return main && main->FormStyle() == fsMDIForm ? main : nullptr;
}

bool TWindowCascade::ExecuteTarget() {
    TForm* frame = Frame();
    if (frame)
        frame->Cascade();
    return frame != nullptr;
}

bool TWindowTileHorizontal::ExecuteTarget() {
    TForm* frame = Frame();
    if (!frame)
        return false;
    // The direction has to be set before Tile, which arranges the children by it.
    frame->SetTileMode(tbHorizontal);
    frame->Tile();
    return true;
}

bool TWindowTileVertical::ExecuteTarget() {
    TForm* frame = Frame();
    if (!frame)
        return false;
    frame->SetTileMode(tbVertical);
    frame->Tile();
    return true;
}

bool TWindowMinimizeAll::ExecuteTarget() {
    TForm* frame = Frame();
    if (!frame)
        return false;
    for (int i = frame->MDIChildCount() - 1; i >= 0; --i)
        frame->MDIChildren(i)->SetWindowState(wsMinimized);
    // True as soon as there is a frame, even one without children.
    return true;
}

bool TWindowArrange::ExecuteTarget() {
    TForm* frame = Frame();
    if (frame)
        frame->ArrangeIcons();
    return frame != nullptr;
}

bool TWindowClose::ExecuteTarget() {
    TForm* frame = Frame();
    TForm* child = frame ? frame->ActiveMDIChild() : nullptr;
    if (child)
        child->Close();
    // Tells whether there was a child to close, not whether it closed. The pointer is only
    // compared with null here, as closing may have destroyed the form.
    return child != nullptr;
}

// --- Standard help actions -----------------------------------------------------------------------------------

bool THelpContents::ExecuteTarget() {
    // The help actions need no focused control or frame; the result of HelpCommand becomes their
    // own.
    return Application().HelpCommand(HELP_CONTENTS, 0);
}

bool THelpTopicSearch::ExecuteTarget() {
    return Application().HelpCommand(HELP_FINDER, 0);
}

bool THelpOnHelp::ExecuteTarget() {
    return Application().HelpCommand(HELP_HELPONHELP, 0);
}

}  // namespace vcl
