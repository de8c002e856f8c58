/*
 * Keeps one NOTIFYICONDATAW for the icon and sends it through the notify function. `present_`
 * tracks whether the shell has the icon now, and `balloonsOpen_` counts the balloons it still
 * shows, so an icon not wanted for good goes only when its last balloon closes. Attach must come
 * first; until then balloons queue in `waiting_`. Show clears the balloon text after each send, so
 * a later NIM_ADD from SetShown brings no balloon with it.
 */
#include "win/app/TrayIcon.h"

#include <algorithm>
#include <cwchar>
#include <utility>

#include "core/app/BalloonText.h"
#include "win/app/AppIdentity.h"
#include "win/app/Messages.h"

namespace mivra::win {

void TrayIcon::Attach(HWND window, HICON icon, NotifyFunction notify) {
    notify_ = notify;
    data_ = {};
    data_.cbSize = sizeof data_;
    data_.hWnd = window;
    data_.uID = 0;
    data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_STATE | NIF_INFO;
    data_.uCallbackMessage = kTrayCallbackMessage;
    data_.hIcon = icon;
    wcsncpy(data_.szTip, kAppTitle, std::size(data_.szTip) - 1);
    wcsncpy(data_.szInfoTitle, kAppTitle, std::size(data_.szInfoTitle) - 1);
    data_.dwInfoFlags = NIIF_INFO;
    // A null window leaves the icon detached, and balloons keep waiting.
    attached_ = window != nullptr;
    present_ = false;
    balloonsOpen_ = 0;
    if (!attached_) return;
    // The queue is emptied as it is taken, so each waiting balloon is shown once.
    for (const std::wstring& text : std::exchange(waiting_, {})) Show(text);
}

void TrayIcon::Detach() {
    Remove();
    attached_ = false;
}

void TrayIcon::SetShown(bool shown) {
    shown_ = shown;
    if (!attached_) return;
    if (shown && !present_) present_ = notify_(NIM_ADD, &data_) != FALSE;
    // An icon whose balloon is still showing goes when the balloon does.
    if (!shown && present_ && balloonsOpen_ == 0) Remove();
}

void TrayIcon::TaskbarCreated() {
    // The new taskbar has no icon of ours, whatever we had before.
    present_ = false;
    balloonsOpen_ = 0;
    // SetShown adds the icon again only because present_ was just cleared.
    if (shown_) SetShown(true);
}

void TrayIcon::Remove() {
    if (!attached_) return;
    notify_(NIM_DELETE, &data_);
    present_ = false;
    balloonsOpen_ = 0;
}

void TrayIcon::ShowBalloon(std::wstring_view text) {
    std::wstring fitted = FitBalloonText(text, std::size(data_.szInfo) - 1);
    if (attached_)
        Show(fitted);
    else
        waiting_.push_back(std::move(fitted));
}

void TrayIcon::Show(const std::wstring& text) {
    const size_t n = std::min(text.size(), std::size(data_.szInfo) - 1);
    text.copy(data_.szInfo, n);
    data_.szInfo[n] = L'\0';
    // An icon that is there, shown or still showing an earlier balloon,
    // takes the new balloon; removing it would take that balloon away too.
    bool shown = present_ && notify_(NIM_MODIFY, &data_);
    // A failed modify, or an icon not yet there, falls back to adding it.
    if (!shown) shown = notify_(NIM_ADD, &data_) != FALSE;
    if (shown) {
        present_ = true;
        ++balloonsOpen_;
    }
    data_.szInfo[0] = L'\0';
}

TrayIcon::Click TrayIcon::OnCallback(LPARAM event) {
    if (!attached_) return Click::None;
    const UINT code = LOWORD(event);
    if (code == NIN_BALLOONHIDE || code == NIN_BALLOONTIMEOUT || code == NIN_BALLOONUSERCLICK) {
        // Guarded: a close notice may still arrive after TaskbarCreated or Remove has reset the
        // count to 0.
        if (balloonsOpen_ > 0) --balloonsOpen_;
        if (!shown_ && balloonsOpen_ == 0) Remove();
        return Click::None;
    }
    // An icon that is up only for balloons ignores clicks.
    if (!shown_) return Click::None;
    if (code == WM_LBUTTONUP) return Click::Left;
    if (code == WM_RBUTTONUP) return Click::Right;
    return Click::None;
}

}  // namespace mivra::win
