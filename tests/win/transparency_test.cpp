// The dialog transparency handlers on a real window with a "t" check box and
// a vertical trackbar, storing through a settings table of their own, as
// either program's dialogs do. Wine ignores alpha on screen, so the window's
// layered attributes are checked instead of pixels.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstddef>

#include "common/memory_registry.h"
#include "common/win32_transparency.h"

namespace {

using transparency::Pair;

constexpr int kCheckBox = 100;
constexpr int kTrackbar = 101;

struct Block {
    Pair pair;
};
constexpr settings::SettingRow kRows[] = {
    transparency::TransRow(offsetof(Block, pair), 1),
    transparency::TrackRow(offsetof(Block, pair), 1, 220),
};

struct Layered {
    COLORREF key;
    BYTE alpha;
    DWORD flags;
};

class TransparencyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_BAR_CLASSES};
        InitCommonControlsEx(&classes);
        // A visible popup serves as the dialog; the tests call the handler directly, so this
        // window's own procedure never reaches it.
        dialog = CreateWindowExA(0, "STATIC", "transparency", WS_POPUP | WS_VISIBLE, 10, 10, 200,
                                 200, nullptr, nullptr, nullptr, nullptr);
        // The auto check box flips its own state on BM_CLICK, which ClickCheckBox relies on before
        // handing the handler the click notification.
        CreateWindowExA(0, "BUTTON", "t", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | BS_PUSHLIKE, 4,
                        150, 16, 16, dialog, reinterpret_cast<HMENU>(kCheckBox), nullptr, nullptr);
        CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | TBS_VERT, 24, 100, 20, 90,
                        dialog, reinterpret_cast<HMENU>(kTrackbar), nullptr, nullptr);
        // Reset for every test: Trans 0 and Track 220. The last test expects exactly these back
        // after each ignored message.
        block.pair = {0, 220};
    }
    void TearDown() override { DestroyWindow(dialog); }

    // Each call builds a fresh store and controls from pointers to the fixture's registry, rows,
    // block and pair, so every call works on the same data.
    transparency::PairStore Store() { return {&registry, {kRows, 2}, &block, 1, &block.pair}; }
    transparency::DialogControls Controls() { return {Store(), kCheckBox, kTrackbar}; }

    // Writes a little-endian DWORD from the low two bytes only, so 200 becomes {200, 0, 0, 0} and
    // values above 65535 lose their high bytes; it also marks the key as present.
    void StoreValue(const char* name, uint32_t value) {
        registry.keyExists = true;
        registry.values[name] = {reg::ValueType::Dword,
                                 {uint8_t(value), uint8_t(value >> 8), 0, 0}};
    }
    // Reads back the low two bytes of what the handler wrote; at() throws if that name was never
    // written, which fails the test.
    uint32_t Stored(const char* name) {
        const auto& bytes = registry.values.at(name).bytes;
        return bytes[0] | bytes[1] << 8;
    }
    Layered Attributes() {
        Layered layered = {};
        EXPECT_TRUE(
            GetLayeredWindowAttributes(dialog, &layered.key, &layered.alpha, &layered.flags));
        return layered;
    }
    // Translucent means colour key RGB(1,0,0) and the given alpha, with both flags set;
    // ExpectOpaque below wants alpha 255 with only the alpha flag.
    void ExpectTranslucentAt(BYTE alpha) {
        const Layered layered = Attributes();
        EXPECT_EQ(layered.key, RGB(1, 0, 0));
        EXPECT_EQ(layered.alpha, alpha);
        EXPECT_EQ(layered.flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));
    }
    void ExpectOpaque() {
        const Layered layered = Attributes();
        EXPECT_EQ(layered.alpha, 255);
        EXPECT_EQ(layered.flags, static_cast<DWORD>(LWA_ALPHA));
    }
    HWND Trackbar() { return GetDlgItem(dialog, kTrackbar); }
    LRESULT TrackbarPosition() { return SendMessageA(Trackbar(), TBM_GETPOS, 0, 0); }
    // Puts the scroll code in the low word and the thumb in the high word, with the trackbar's
    // handle as lParam; the handler uses that handle to tell its trackbar from other scrolling
    // controls.
    bool Scroll(int code, int thumb = 0) {
        return Controls().Handle(dialog, WM_VSCROLL, MAKEWPARAM(code, thumb),
                                 reinterpret_cast<LPARAM>(Trackbar()));
    }
    // The box is toggled first, so the handler receives the notification with the box already in
    // its new state.
    bool ClickCheckBox() {
        SendDlgItemMessageA(dialog, kCheckBox, BM_CLICK, 0, 0);
        return Controls().Handle(dialog, WM_COMMAND, MAKEWPARAM(kCheckBox, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, kCheckBox)));
    }

    HWND dialog = nullptr;
    reg::MemoryRegistry registry;
    Block block;
};

TEST_F(TransparencyTest, OpeningAppliesTheStoredPairAndSetsUpTheControls) {
    StoreValue("Trans", 1);
    StoreValue("Track", 200);
    Controls().Open(dialog);
    EXPECT_TRUE(GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_LAYERED);
    ExpectTranslucentAt(200);
    // The bar runs from 175 to 255, so opacity never falls below 175. Its position is the alpha
    // itself, with no inversion for the vertical bar.
    EXPECT_EQ(SendMessageA(Trackbar(), TBM_GETRANGEMIN, 0, 0), 175);
    EXPECT_EQ(SendMessageA(Trackbar(), TBM_GETRANGEMAX, 0, 0), 255);
    EXPECT_EQ(TrackbarPosition(), 200);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kCheckBox), static_cast<UINT>(BST_CHECKED));
}

// A dialog may open with the pair it already holds, whatever is stored.
TEST_F(TransparencyTest, OpeningWithThePairInMemoryLeavesTheStoredPairUnread) {
    StoreValue("Trans", 0);
    StoreValue("Track", 180);
    block.pair = {1, 200};
    Controls().Open(dialog, transparency::DialogControls::PairSource::InMemory);
    ExpectTranslucentAt(200);
    EXPECT_EQ(TrackbarPosition(), 200);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kCheckBox), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(block.pair.Trans, 1u);
    EXPECT_EQ(block.pair.Track, 200u);
}

// Only Trans exactly 1 is translucent; a stored 2 opens like 0.
TEST_F(TransparencyTest, AnythingButTransOneOpensOpaqueAndUnticked) {
    for (uint32_t trans : {0u, 2u}) {
        StoreValue("Trans", trans);
        StoreValue("Track", 200);
        Controls().Open(dialog);
        ExpectOpaque();
        EXPECT_EQ(IsDlgButtonChecked(dialog, kCheckBox), static_cast<UINT>(BST_UNCHECKED)) << trans;
    }
}

TEST_F(TransparencyTest, TickingTheBoxSwitchesAndStoresTranslucency) {
    Controls().Open(dialog);
    ExpectOpaque();
    EXPECT_TRUE(ClickCheckBox());
    ExpectTranslucentAt(220);
    EXPECT_EQ(Stored("Trans"), 1u);
    EXPECT_EQ(Stored("Track"), 220u);

    EXPECT_TRUE(ClickCheckBox());
    ExpectOpaque();
    EXPECT_EQ(Stored("Trans"), 0u);
}

// Each scroll code either takes a new opacity (from the bar or from the drag)
// or keeps the old one; the pair is applied and stored in every case.
TEST_F(TransparencyTest, ScrollCodesDecideTheOpacity) {
    // Traced: line and page codes take the bar's 190. TB_THUMBTRACK takes the thumb, 180, and a
    // thumb of 20 is clamped to the range's 175. End-track, thumb-position, top and bottom keep
    // 230, whatever the bar or thumb say.
    const struct {
        const char* what;
        int code;
        int thumb;
        uint32_t track;
    } cases[] = {
        {"line up", TB_LINEUP, 0, 190},      {"line down", TB_LINEDOWN, 0, 190},
        {"page up", TB_PAGEUP, 0, 190},      {"page down", TB_PAGEDOWN, 0, 190},
        {"drag", TB_THUMBTRACK, 180, 180},   {"drag past the range", TB_THUMBTRACK, 20, 175},
        {"drag ended", TB_ENDTRACK, 0, 230}, {"thumb released", TB_THUMBPOSITION, 240, 230},
        {"home key", TB_TOP, 0, 230},        {"end key", TB_BOTTOM, 0, 230},
    };
    // Trans is stored once, so every case reopens translucent. Track is reset to 230 on each pass
    // so the old opacity differs from both the bar's 190 and the thumb.
    StoreValue("Trans", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StoreValue("Track", 230);
        Controls().Open(dialog);
        // TBM_SETPOS sends no scroll notification, so the handler sees only the message Scroll
        // passes it.
        SendMessageA(Trackbar(), TBM_SETPOS, TRUE, 190);  // where the key or click left the thumb
        EXPECT_TRUE(Scroll(c.code, c.thumb));
        EXPECT_EQ(block.pair.Track, c.track);
        EXPECT_EQ(Stored("Track"), c.track);
        ExpectTranslucentAt(static_cast<BYTE>(c.track));
    }
}

TEST_F(TransparencyTest, WhileOpaqueTheTrackbarStillStoresTheOpacity) {
    Controls().Open(dialog);
    // Trans stays 0, yet the dragged 190 is stored and the bar shows it. The bar sat at 220 after
    // Open and a hand-sent TB_THUMBTRACK does not move it, so the handler sets the position
    // itself.
    EXPECT_TRUE(Scroll(TB_THUMBTRACK, 190));
    EXPECT_EQ(Stored("Track"), 190u);
    EXPECT_EQ(TrackbarPosition(), 190);
    ExpectOpaque();
}

// What the handler leaves alone is the dialog's: the colour dialog's arrows
// send WM_VSCROLL too, and the format dialog hears every command.
TEST_F(TransparencyTest, MessagesOfOtherControlsAreLeftToTheDialog) {
    const struct {
        const char* what;
        UINT message;
        WPARAM wParam;
        bool fromTrackbar;
    } cases[] = {
        {"scroll from another control", WM_VSCROLL, MAKEWPARAM(TB_THUMBTRACK, 190), false},
        {"horizontal scroll", WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 190), true},
        {"another button's click", WM_COMMAND, MAKEWPARAM(kTrackbar + 1, BN_CLICKED), false},
        {"the box's focus", WM_COMMAND, MAKEWPARAM(kCheckBox, BN_SETFOCUS), false},
        {"a timer", WM_TIMER, 1, false},
    };
    Controls().Open(dialog);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An lParam of 0 makes the message look as if another control sent it. The horizontal case
        // does come from the real trackbar, so only its message kind gets it refused.
        const LPARAM from = c.fromTrackbar ? reinterpret_cast<LPARAM>(Trackbar()) : 0;
        EXPECT_FALSE(Controls().Handle(dialog, c.message, c.wParam, from));
        EXPECT_EQ(block.pair.Track, 220u);
        EXPECT_EQ(block.pair.Trans, 0u);
        // Refused messages write nothing: StoreValue is never called in this test, so any value in
        // the registry would have come from the handler.
        EXPECT_TRUE(registry.values.empty());
    }
}

}  // namespace
