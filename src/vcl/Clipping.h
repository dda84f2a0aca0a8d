#pragma once
// Controls whose text is wider than the room the control gives it. The windows were laid out in pixels for one
// font; under another font or language a caption may not fit, and this finds where, so that a window can make
// room (GrowClippedControls) and a test or a smoke run can list what is still cut. The reverse too: a window
// wider or taller than its content, and a tab bar that scrolls with room for its tabs.
#include <string>
#include <vector>

namespace vcl {

class TControl;
class TForm;
class TMemo;
class TPageControl;

struct ClippedControl {
    std::string name;     // the control's Name(), else its kind ("TLabel", "TButton", "TStatusBar panel 2", ...)
    std::string text;     // the text as shown (Windows-1252, accelerator marks removed)
    int neededWidth = 0;  // pixels the text needs inside the control
    int actualWidth = 0;  // pixels the control gives it
};

// Looks at `root` and every control inside it that is not hidden nor wholly outside its parent (pages of a page
// control count as shown):
// labels, buttons, speed buttons, check boxes, radio buttons (those of radio groups too), edits and date/time
// pickers showing their text, group box captions, panels' captions and status-bar panels. Word-wrapped labels,
// memos, lists and combo boxes are left out. Pass a form to check a whole window.
std::vector<ClippedControl> ClippedControls(const TControl& root);

// The property that marks a plain widget drawn as a field (an up-down's arrows): a caption must not run under it.
inline constexpr const char* kFieldProperty = "pelagorField";

// The captions `root` shows (labels, buttons, group boxes, tab sheets, status bars), one line each: the control's
// name and its text in quotes, or the text alone for a control without a name.
std::vector<std::string> ShownCaptions(const TControl& root);

// Widens each control of `root` whose text does not fit, as far as its parent's client area allows without
// covering a neighbour on the same rows: first to the right, then to the left. Gives the controls it could not
// widen enough (the same as ClippedControls afterwards).
std::vector<ClippedControl> GrowClippedControls(TControl& root);

// The room a window shows beside its content: from the right-most and the bottom-most edge of the controls shown
// in its client area to the client area's own edges. A window that draws on its canvas (OnPaint, a picture) or
// holds no control shows its drawing there, and an MDI frame its children: none of them has an empty room.
struct EmptyRoom {
    int Right = 0;
    int Below = 0;
};
EmptyRoom EmptyRoomBeside(const TForm& form);
// An empty strip as a user sees one: wider than this beside a window's content.
inline constexpr int kWidestMargin = 40;

// The page controls shown in `root` whose tab bar scrolls although its tabs together fit the control's width.
std::vector<const TPageControl*> ScrollingTabBars(const TControl& root);
// The width the tabs of a page control take side by side (the tabs shown), and whether its bar scrolls them.
int TabsWidth(const TPageControl& pages);
bool TabBarScrolls(const TPageControl& pages);

// The size, in pixels, of the memo whose lines all show whole in its font: the longest line, every line, the
// frame and room for a vertical scroll bar. Lines are never wrapped for this.
struct TextSize {
    int Width = 0;
    int Height = 0;
};
TextSize MemoTextSize(const TMemo& memo);

// The widest piece of text that a tab ends and more text follows, in the memo's lines and font (0 when there is
// none): tab stops this far apart, and a little more, keep a tab-separated table's columns in line.
int WidestTabCell(const TMemo& memo);

}  // namespace vcl
