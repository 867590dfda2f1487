// The dialog shape's ownership of a modeless dialog's state, on real dialog
// windows: the dialog deletes its state exactly once, however its window
// goes, and the opener frees a state that no dialog ever took.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "common/dialog_shape.h"

namespace {

constexpr char kTemplate[] = "DIALOGSHAPETEST";

// Counts its destructions; ends its dialog the way a modeless dialog must,
// by destroying the window, when it is asked to close.
struct CountedState {
    static int destroyed;
    int messagesSeen = 0;

    ~CountedState() { ++destroyed; }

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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CountedState::destroyed = 0;
        const HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr,
                                           nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(owner, nullptr);
        const HWND dialog =
            dialog::OpenModeless(kTemplate, owner, std::make_unique<CountedState>());
        ASSERT_NE(dialog, nullptr);
        const CountedState* state = dialog::StateOf<CountedState>(dialog);
        ASSERT_NE(state, nullptr) << "the dialog holds its state";
        EXPECT_GT(state->messagesSeen, 0) << "and hands it its messages";
        EXPECT_EQ(CountedState::destroyed, 0) << "alive while the window is";

        c.end(dialog, owner);
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_EQ(CountedState::destroyed, 1);
        if (IsWindow(owner)) DestroyWindow(owner);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        EXPECT_EQ(CountedState::destroyed, 1) << "and never again";
    }
}

TEST_F(DialogShapeLifetime, OpenerFreesTheStateWhenTheTemplateIsMissing) {
    const HWND dialog =
        dialog::OpenModeless("NOSUCHDIALOG", nullptr, std::make_unique<CountedState>());
    EXPECT_EQ(dialog, nullptr);
    EXPECT_EQ(CountedState::destroyed, 1);
}

}  // namespace
