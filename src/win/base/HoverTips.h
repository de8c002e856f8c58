#pragma once
// The hover tips of a window's children: one tooltip window, made when the
// first tip is wanted, told of the pointer by the message loop.

#include <windows.h>

#include <string>

#include "win/base/Unique.h"

namespace mivra::win {

class HoverTips {
public:
    explicit HoverTips(HINSTANCE instance) : instance_(instance) {}

    // The windows whose pointer messages the tips see: `owner` and its children.
    void SetOwner(HWND owner) { owner_ = owner; }
    // The tip of `window`; an empty text removes it.
    void Set(HWND window, const std::wstring& text);
    // A message the loop is about to dispatch.
    void Relay(const MSG& msg);

private:
    HINSTANCE instance_;
    HWND owner_ = nullptr;
    UniqueWindow tooltip_;
};

}  // namespace mivra::win
