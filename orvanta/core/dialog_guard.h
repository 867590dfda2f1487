// One settings dialog at a time: a command opens its dialog only while no
// other is open, and the dialog releases the guard when it closes. A command
// refused meanwhile shows the user the dialog that holds the guard, where
// nothing visible would happen otherwise.
#pragma once

namespace orvanta {

// Window is the system's window handle, whose value-initialised form is no
// window.
template <typename Window>
class DialogGuard {
  public:
    using Show = void (*)(Window dialog);
    explicit DialogGuard(Show show) : show_(show) {}

    // Runs open() unless the guard is set. open() returns the dialog that
    // stays open and holds the guard from then on, or no window when none
    // stays (it could not open, or it was modal and has ended). The guard is
    // set before open() runs.
    template <typename Open>
    void OpenIfFree(Open open) {
        if (set_) {
            Refuse();
            return;
        }
        set_ = true;
        holder_ = open();
        set_ = holder_ != Window{};
        showWhenNamed_ = false;
    }
    // Names the dialog that holds the guard where open() cannot return it:
    // a modal dialog's own loop runs inside open(). The first one named
    // stays, and is shown if a command was refused before it was known.
    void Hold(Window dialog) {
        if (!set_ || holder_ != Window{}) return;
        holder_ = dialog;
        if (showWhenNamed_) show_(holder_);
        showWhenNamed_ = false;
    }
    void Release() {
        set_ = false;
        holder_ = Window{};
        showWhenNamed_ = false;
    }
    bool IsSet() const { return set_; }

  private:
    void Refuse() {
        if (holder_ != Window{}) {
            show_(holder_);
        } else {
            showWhenNamed_ = true;
        }
    }

    Show show_;
    bool set_ = false;
    Window holder_{};
    bool showWhenNamed_ = false;
};

}  // namespace orvanta
