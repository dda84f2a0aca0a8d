#pragma once
// Actions: one command with its caption, hint, shortcut and states, shared by the menu items and buttons that
// show it. A linked client takes the action's properties and runs the action when clicked; a later change of a
// property of the action reaches every linked client. The standard edit, window and help actions do their own
// work (on the focused edit control, the MDI frame, the help system) when no OnExecute handler is set.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Menus.h"

class QWidget;

namespace vcl {

class TActionList;
class TForm;

class TAction : public TObject {
public:
    explicit TAction(TActionList* list = nullptr);
    ~TAction() override;
    TAction(const TAction&) = delete;
    TAction& operator=(const TAction&) = delete;

    TActionList* ActionList() const { return list_; }
    void SetActionList(TActionList* list);

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    std::string Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    TShortCut ShortCut() const { return shortcut_; }
    void SetShortCut(TShortCut shortcut);
    void SetShortCut(const std::string& text) { SetShortCut(TextToShortCut(text)); }
    bool Checked() const { return checked_; }
    // Checking an action of a group (GroupIndex > 0) unchecks the others of its action list in that group.
    void SetChecked(bool checked);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index) { groupIndex_ = index; }

    // Runs OnExecute (Sender is the action), or a standard action's own work when no handler is set.
    // A disabled action does nothing; the result says whether something ran.
    bool Execute();
    TNotifyEvent OnExecute;

    // Observers of the action's properties (the links of menu items and buttons). A listener must not outlive
    // the action unless it checks Token().
    using TChangeListener = std::function<void(const TAction&)>;
    int AddChangeListener(TChangeListener listener);
    void RemoveChangeListener(int id);
    std::weak_ptr<void> Token() const { return alive_; }

protected:
    // The standard action's work; false when it has none or nothing to act on.
    virtual bool ExecuteTarget() { return false; }

private:
    friend class TActionList;
    void Changed();

    TActionList* list_ = nullptr;
    std::string caption_;
    std::string hint_;
    TShortCut shortcut_ = 0;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    int imageIndex_ = -1;
    int tag_ = 0;
    int groupIndex_ = 0;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, TChangeListener>> listeners_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The link of one client (a menu item, a button) to an action: the client gets every property at once, then a
// property again whenever the action's value of it changes; a value set on the client itself stays until then.
// Setters left empty are not followed.
class TActionLink {
public:
    struct Client {
        std::function<void(const std::string&)> caption;
        std::function<void(const std::string&)> hint;
        std::function<void(TShortCut)> shortcut;
        std::function<void(bool)> checked;
        std::function<void(bool)> enabled;
        std::function<void(bool)> visible;
        std::function<void(int)> imageIndex;
    };
    TActionLink(TAction* action, Client client);
    ~TActionLink();
    TActionLink(const TActionLink&) = delete;
    TActionLink& operator=(const TActionLink&) = delete;

    // Null once the action is freed.
    TAction* Action() const;
    // Runs the action; false when it is gone, disabled or did nothing.
    bool Execute();

private:
    void Follow(const TAction& action, bool all);

    TAction* action_;
    std::weak_ptr<void> token_;
    Client client_;
    int listenerId_ = 0;
    // What the client was last given, so that only changed properties are passed on.
    std::string caption_;
    std::string hint_;
    TShortCut shortcut_ = 0;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    int imageIndex_ = -1;
};

class TActionList : public TObject {
public:
    // The actions' shortcuts work while `owner` is active.
    explicit TActionList(TForm* owner = nullptr);
    ~TActionList() override;
    TActionList(const TActionList&) = delete;
    TActionList& operator=(const TActionList&) = delete;

    TForm* Owner() const { return owner_; }
    int ActionCount() const { return static_cast<int>(actions_.size()); }
    TAction* Actions(int index) const;
    // Runs the first enabled action with `shortcut`; true when one ran.
    bool IsShortCut(TShortCut shortcut);

private:
    friend class TAction;
    std::vector<TAction*> actions_;
    TForm* owner_ = nullptr;
    int handlerId_ = 0;
};

// Standard edit actions: they act on the focused single-line or multi-line edit control.
class TEditAction : public TAction {
public:
    using TAction::TAction;

protected:
    // The focused edit control (QLineEdit, QPlainTextEdit or QTextEdit), or null.
    static QWidget* Target();
};
class TEditCut : public TEditAction {
public:
    using TEditAction::TEditAction;

protected:
    bool ExecuteTarget() override;
};
class TEditCopy : public TEditAction {
public:
    using TEditAction::TEditAction;

protected:
    bool ExecuteTarget() override;
};
class TEditPaste : public TEditAction {
public:
    using TEditAction::TEditAction;

protected:
    bool ExecuteTarget() override;
};
class TEditSelectAll : public TEditAction {
public:
    using TEditAction::TEditAction;

protected:
    bool ExecuteTarget() override;
};
class TEditUndo : public TEditAction {
public:
    using TEditAction::TEditAction;

protected:
    bool ExecuteTarget() override;
};
class TEditDelete : public TEditAction {
public:
    using TEditAction::TEditAction;

protected:
    bool ExecuteTarget() override;
};

// Standard window actions: they act on an MDI frame, the one set with SetForm, else the action list's owner
// when it is an MDI frame, else the application's main form.
class TWindowAction : public TAction {
public:
    using TAction::TAction;
    TForm* Form() const { return form_; }
    void SetForm(TForm* frame) { form_ = frame; }

protected:
    TForm* Frame() const;

private:
    TForm* form_ = nullptr;
};
class TWindowCascade : public TWindowAction {
public:
    using TWindowAction::TWindowAction;

protected:
    bool ExecuteTarget() override;
};
class TWindowTileHorizontal : public TWindowAction {
public:
    using TWindowAction::TWindowAction;

protected:
    bool ExecuteTarget() override;
};
class TWindowTileVertical : public TWindowAction {
public:
    using TWindowAction::TWindowAction;

protected:
    bool ExecuteTarget() override;
};
class TWindowMinimizeAll : public TWindowAction {
public:
    using TWindowAction::TWindowAction;

protected:
    bool ExecuteTarget() override;
};
class TWindowArrange : public TWindowAction {
public:
    using TWindowAction::TWindowAction;

protected:
    bool ExecuteTarget() override;
};
class TWindowClose : public TWindowAction {
public:
    using TWindowAction::TWindowAction;

protected:
    bool ExecuteTarget() override;
};

// Standard help actions: they hand their command to the application's help (TApplication::HelpCommand).
class THelpContents : public TAction {
public:
    using TAction::TAction;

protected:
    bool ExecuteTarget() override;
};
class THelpTopicSearch : public TAction {
public:
    using TAction::TAction;

protected:
    bool ExecuteTarget() override;
};
class THelpOnHelp : public TAction {
public:
    using TAction::TAction;

protected:
    bool ExecuteTarget() override;
};

}  // namespace vcl
