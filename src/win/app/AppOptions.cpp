// What each option does to the program's own state (tray icon, hotkey,
// mouse hook) when it is set, at start or while the program runs; the panel
// applies the rest (MainPanel::ApplyOption).

#include "win/app/App.h"

#include "core/app/HotKeyText.h"
#include "win/app/Messages.h"
#include "win/base/WinCodePage.h"
#include "win/main/MainPanel.h"
#include "core/text/TextCoder.h"

namespace mivra::win {

void App::ApplyOption(Opt option) {
    switch (option) {
    case Opt::TrayIcon:
        // Until start-up settles the icon waits: it may not hold the first paint up.
        if (settled_) tray_.SetShown(config_->Flag(Opt::TrayIcon));
        break;
    case Opt::MiddleButton2:
    case Opt::LeftRightButton:
        if (settled_) ApplyMouseGestures();
        break;
    case Opt::EnableHotKey:
    case Opt::HotKey:
        if (settled_) ApplyHotKey();
        break;
    default:
        if (main_) main_->ApplyOption(option);
        break;
    }
}

void App::ApplyStoredOptions() {
    for (const OptionEntry& option : AllOptions()) ApplyOption(option.id);
}

// The hook runs while either gesture is on. A global hook that serves no
// gesture would still slow every mouse event of the desktop, so it goes.
void App::ApplyMouseGestures() {
    const GestureOptions gestures{config_->Flag(Opt::MiddleButton2), config_->Flag(Opt::LeftRightButton)};
    mouseHook_.SetOptions(gestures);
    if (gestures.middleButton || gestures.leftRight) {
        if (main_) mouseHook_.Start(main_->hwnd(), kMouseGestureMessage);
    } else {
        mouseHook_.Stop();
    }
}

void App::ApplyHotKey() {
    if (!config_->Flag(Opt::EnableHotKey) || !main_) return hotKey_.Unregister();
    const std::wstring text = DecodeText(SystemCodePage(), config_->Text(Opt::HotKey));
    // Off for this run only: a combination another program holds now may be
    // free at the next start, so the stored choice stays.
    if (!hotKey_.Register(main_->hwnd(), text)) tray_.ShowBalloon(kHotKeyFailedBalloon);
}

}  // namespace mivra::win
