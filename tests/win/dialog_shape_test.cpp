// The dialog shape on real dialog windows: a modeless dialog deletes its
// state exactly once, however its window goes, and the opener frees a state
// that no dialog ever took; Escape leaves a dialog the way its state names.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "common/dialog_shape.h"

namespace {

// The dialog resource template that every lifetime test opens.
constexpr char kTemplate[] = "DIALOGSHAPETEST";

// Counts its destructions; ends its dialog the way a modeless dialog must,
// by destroying the window, when it is asked to close.
struct CountedState {
    // One counter is shared by every instance, so it is reset in SetUp and before each case.
    static int destroyed;
    int messagesSeen = 0;

    ~CountedState() { ++destroyed; }

    // Returning FALSE for every other message leaves it to the dialog manager's default handling.
    INT_PTR Handle(HWND dialog, UINT message, WPARAM, LPARAM) {
        ++messagesSeen;
        switch (message) {
            case WM_INITDIALOG:
                return TRUE;
            case WM_CLOSE:
                DestroyWindow(dialog);
                return TRUE;
            default:
                return FALSE;
        }
    }
};
int CountedState::destroyed = 0;

class DialogShapeLifetime : public ::testing::Test {
  protected:
    void SetUp() override { CountedState::destroyed = 0; }
};

TEST_F(DialogShapeLifetime, ModelessStateIsDeletedOnceWhenItsWindowGoes) {
    const struct {
        const char* how;
        void (*end)(HWND dialog, HWND owner);
    } cases[] = {
        {"destroyed from outside", [](HWND dialog, HWND) { DestroyWindow(dialog); }},
        {"closing itself", [](HWND dialog, HWND) { SendMessageA(dialog, WM_CLOSE, 0, 0); }},
        {"with its owner", [](HWND, HWND owner) { DestroyWindow(owner); }},
    };
    // In each of the three ways of ending, the state must be destroyed exactly when the window
    // goes, not earlier and not later.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CountedState::destroyed = 0;
        const HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr,
                                           nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(owner, nullptr);
        const HWND dialog =
            dialog::OpenModeless(kTemplate, owner, std::make_unique<CountedState>());
        ASSERT_NE(dialog, nullptr);
        // StateOf gives back the state the window holds; messagesSeen above 0 shows that messages
        // reached Handle before OpenModeless returned.
        const CountedState* state = dialog::StateOf<CountedState>(dialog);
        ASSERT_NE(state, nullptr) << "the dialog holds its state";
        EXPECT_GT(state->messagesSeen, 0) << "and hands it its messages";
        EXPECT_EQ(CountedState::destroyed, 0) << "alive while the window is";

        c.end(dialog, owner);
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_EQ(CountedState::destroyed, 1);
        // Only the owner case has already destroyed the owner window.
        if (IsWindow(owner)) DestroyWindow(owner);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        EXPECT_EQ(CountedState::destroyed, 1) << "and never again";
    }
}

// With no such template no window exists to hold the state, so OpenModeless returns null and has
// to destroy the state itself.
TEST_F(DialogShapeLifetime, OpenerFreesTheStateWhenTheTemplateIsMissing) {
    const HWND dialog =
        dialog::OpenModeless("NOSUCHDIALOG", nullptr, std::make_unique<CountedState>());
    EXPECT_EQ(dialog, nullptr);
    EXPECT_EQ(CountedState::destroyed, 1);
}

constexpr char kEscapeTemplate[] = "ESCAPETEST";
constexpr int kCancelButton = 100;

// What reached the state last: a command's id and code, or WM_CLOSE.
struct Seen {
    UINT message = 0;
    int id = 0;
    // The -1 default differs from BN_CLICKED, which is 0, so a state that saw no command cannot
    // pass for a click.
    int code = -1;
};

struct RecordingState {
    Seen seen;

    INT_PTR Handle(HWND, UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_COMMAND) {
            // CommandOf splits wParam into the control id and the notification code.
            seen = {message, dialog::CommandOf(wParam).id, dialog::CommandOf(wParam).code};
            return dialog::kHandled;
        }
        if (message == WM_CLOSE) {
            seen = {message};
            return dialog::kHandled;  // stays open for the check
        }
        // TRUE for WM_INITDIALOG lets the dialog manager set the initial focus.
        return message == WM_INITDIALOG ? TRUE : dialog::kNotHandled;
    }
};
struct WithCancelButton : RecordingState {
    // kEscapeButton names what Escape does: click this button, or with kCloseBox send WM_CLOSE; a
    // state naming none gets the dialog manager's own IDCANCEL.
    static constexpr int kEscapeButton = kCancelButton;
};
struct WithCloseBoxOnly : RecordingState {
    static constexpr int kEscapeButton = dialog::kCloseBox;
};
struct IgnoringEscape : RecordingState {};

// Escape handed to the dialog manager as the message loop hands it a key.
template <typename State>
Seen AfterEscape() {
    auto owned = std::make_unique<State>();
    // The raw pointer is taken before ownership moves into the dialog, so seen can still be read;
    // it stays valid until DestroyWindow.
    State* state = owned.get();
    const HWND dialog = dialog::OpenModeless(kEscapeTemplate, nullptr, std::move(owned));
    // A dialog that failed to open gives an all-default Seen, which fails every expected case.
    if (!dialog) return {};
    MSG key = {};
    key.hwnd = dialog;
    key.message = WM_KEYDOWN;
    key.wParam = VK_ESCAPE;
    // lParam 1 is the repeat count of a single key press.
    key.lParam = 1;
    IsDialogMessageA(dialog, &key);
    // Copied before DestroyWindow, after which the state no longer exists.
    const Seen seen = state->seen;
    DestroyWindow(dialog);
    return seen;
}

TEST(DialogShapeEscape, LeavesByTheWayTheStateNames) {
    const struct {
        const char* state;
        Seen (*escape)();
        Seen expected;
    } cases[] = {
        {"with a Cancel button: its click",
         AfterEscape<WithCancelButton>,
         {WM_COMMAND, kCancelButton, BN_CLICKED}},
        {"without one: the close box's WM_CLOSE", AfterEscape<WithCloseBoxOnly>, {WM_CLOSE}},
        {"naming none: the dialog manager's IDCANCEL",
         AfterEscape<IgnoringEscape>,
         {WM_COMMAND, IDCANCEL, BN_CLICKED}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        const Seen seen = c.escape();
        EXPECT_EQ(seen.message, c.expected.message);
        EXPECT_EQ(seen.id, c.expected.id);
        EXPECT_EQ(seen.code, c.expected.code);
    }
}

}  // namespace
