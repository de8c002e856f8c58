/*
 * A child window with a query line in a 30-pixel strip over an ItemPanel that shows list_. Each
 * change of the query text rebuilds list_ from the groups, with a command item first when the text
 * names one, and redraws the results from the top. Keys typed in the query line are routed: Up,
 * Down and Enter go to the results, Escape and Tab to the panel's events. Create must succeed
 * before any other call, since it makes the query line and the results window.
 */
#include "win/search/SearchBox.h"

#include "core/items/ItemEdits.h"
#include "win/base/Controls.h"
#include "win/base/Gdi.h"
#include "win/base/LineEdit.h"
#include "win/look/PanelLook.h"

namespace mivra::win {
namespace {

constexpr wchar_t kClassName[] = L"MivraSearchBox";
constexpr int kQueryStrip = 30;  // the query line's strip above the results

}  // namespace

// The results panel is handed list_, so it shows whatever ReSearch fills in.
SearchBox::SearchBox(const PanelContext& context, SearchBoxEvents& events)
    : context_(context), events_(events), results_(MakeWindow<ItemPanel>(context, events, &list_)) {}

bool SearchBox::Create(HWND parent) {
    if (!CreateChild(context_.instance, kClassName, parent, WS_CLIPCHILDREN)) return false;
    query_ = CreateLineEdit<&SearchBox::QueryMessage>(this, hwnd(), context_.instance, context_.look.font.get(),
                                                       WS_VISIBLE);
    if (!query_ || !results_->Create(hwnd())) return false;
    // Kept as a member because WM_CTLCOLOREDIT hands this brush to the edit for its background.
    background_ = CreateBrush(context_.look.searchBgColor);
    ShowWindow(results_->hwnd(), SW_SHOWNA);
    return true;
}

void SearchBox::SetText(std::wstring_view text) {
    // Setting unchanged text sends no EN_CHANGE, so the search is run directly.
    const std::wstring copy(text);
    if (copy == Text()) ReSearch();  // the same text: no change to list them
    else SetWindowTextW(query_, copy.c_str());  // EN_CHANGE lists the results
    const auto end = static_cast<LPARAM>(copy.size());
    // A selection from end to end puts the caret after the text.
    SendMessageW(query_, EM_SETSEL, static_cast<WPARAM>(end), end);
}

std::wstring SearchBox::Text() const {
    return WindowText(query_);
}

void SearchBox::ReSearch() {
    const std::wstring text = Text();
    list_.Clear();
    // Empty text leaves the list empty, but the results are still redrawn so earlier matches
    // disappear.
    if (!text.empty()) {
        std::optional<ItemRecord> command;
        if (const auto asked = CommandItemFor(text, context_.items.ProgramFile())) command = CommandItem(*asked);
        FillSearchList(list_, command, context_.groups, keys_.For(context_.groups), text);
    }
    results_->ShowGroup();
    results_->Redraw(RedrawMode::ToTop);
}

std::optional<ItemRecord> SearchBox::CommandItem(const ItemRecord& asked) {
    // A shortcut is read once for each path typed: what is typed after the
    // path (its arguments, the caption made of them) does not change where
    // the shortcut points.
    const bool shortcut = NamesAShortcut(asked.path);
    // Only shortcuts are reused: with the same path and icon the earlier item is copied with the
    // new title; any other command item goes through AddItem each time.
    if (shortcut && madeCommand_ && askedCommand_ && askedCommand_->path == asked.path &&
        askedCommand_->icoPath == asked.icoPath) {
        ItemRecord made = *madeCommand_;
        made.title = asked.title;
        return made;
    }
    std::vector<ItemRecord> added;
    context_.items.AddItem(added, asked.title, asked.path, asked.icoPath, asked.argument, asked.count);
    askedCommand_ = asked;
    // When AddItem adds nothing, nullopt is remembered and returned.
    madeCommand_ = added.empty() ? std::nullopt : std::optional<ItemRecord>(std::move(added.back()));
    return madeCommand_;
}

void SearchBox::Redraw() {
    RECT client{};
    GetClientRect(hwnd(), &client);
    const int textHeight = LineHeight(hwnd(), context_.look.font.get(), 17);
    // Centred in the strip and inset 7 pixels each side: a 17-pixel line sits at top (30 - 17) / 2
    // = 6.
    MoveWindow(query_, 7, (kQueryStrip - textHeight) / 2, client.right - 14, textHeight, TRUE);
    // Clamped at 0 so a box shorter than the strip gives no negative height.
    MoveWindow(results_->hwnd(), 0, kQueryStrip, client.right, std::max(0L, client.bottom - kQueryStrip), FALSE);
    results_->Redraw(RedrawMode::ToTop);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void SearchBox::LookChanged() {
    background_ = CreateBrush(context_.look.searchBgColor);
    results_->LookChanged();
}

void SearchBox::SetScrollValue(ScrollStep step) { results_->SetScrollValue(step); }

void SearchBox::Focus() { SetFocus(query_); }

LRESULT SearchBox::QueryMessage(HWND query, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        // Asks for every key so Enter, Escape, Tab and the arrows reach the handling below.
        return DLGC_WANTALLKEYS | DefSubclassProc(query, message, wParam, lParam);
    case WM_KEYDOWN:
        // Up and down move the selection among the results; Escape is the panel's.
        if (wParam == VK_UP || wParam == VK_DOWN) {
            results_->KeyDown(wParam == VK_UP ? ListKey::Up : ListKey::Down);
            return 0;
        }
        if (wParam == VK_ESCAPE || wParam == VK_TAB) {
            events_.PanelKey(static_cast<UINT>(wParam));
            return 0;
        }
        break;
    case WM_CHAR:
        // Enter is taken on WM_CHAR, where the edit would otherwise handle it.
        if (wParam == L'\r') {
            results_->KeyDown(ListKey::Enter);  // starts the selected result
            return 0;
        }
        if (wParam == 27 || wParam == L'\t') return 0;  // no beep
        break;
    }
    return DefSubclassProc(query, message, wParam, lParam);
}

LRESULT SearchBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (reinterpret_cast<HWND>(lParam) == query_ && HIWORD(wParam) == EN_CHANGE) ReSearch();
        return 0;
    case WM_SETFOCUS:
        SetFocus(query_);
        return 0;
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(hwnd(), &client);
        // Returning 1 tells the system the background is already painted.
        FillSolid(reinterpret_cast<HDC>(wParam), client, context_.look.searchBgColor);
        return 1;
    }
    case WM_CTLCOLOREDIT: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, context_.look.searchFgColor);
        SetBkColor(dc, context_.look.searchBgColor);
        return reinterpret_cast<LRESULT>(background_.get());
    }
    }
    return Default(message, wParam, lParam);
}

}  // namespace mivra::win
