#pragma once
// The yellow bar under the title that announces an update: whether it is
// shown, its text, and whether the user closed it (later notices stay
// quiet). The update check fills it; the panel lays it out and paints it.

#include <string>
#include <utility>

namespace mivra::win {

class UpdateBar {
public:
    void Show(std::wstring text) {
        text_ = std::move(text);
        shown_ = true;
    }
    // Its close square: gone, and no notice again this run.
    void Close() {
        shown_ = false;
        noticesDisabled_ = true;
    }
    bool Shown() const { return shown_; }
    const std::wstring& Text() const { return text_; }
    bool NoticesDisabled() const { return noticesDisabled_; }

private:
    bool shown_ = false;
    std::wstring text_;
    bool noticesDisabled_ = false;
};

}  // namespace mivra::win
