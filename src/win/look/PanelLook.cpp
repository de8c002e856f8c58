/*
 * Builds the panel's look. BuiltIn keeps the struct's default colours and renders each built-in
 * picture into a DIB. ApplySkin copies a skin's colours and sizes over that look and replaces only
 * the pictures the skin supplies. The search box background is derived from the background colour,
 * so both paths work it out after the background is settled.
 */
#include "win/look/PanelLook.h"

#include <span>

#include "core/look/BuiltInLook.h"
#include "win/base/Gdi.h"

namespace mivra::win {
namespace {

// If the rendered pixel count does not match the stated size, FromPixels gives an empty picture.
Picture BuiltInPictureOf(BuiltInPicture which) { return Picture::FromPixels(RenderBuiltIn(which)); }

void Replace(Picture& picture, const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return;
    // The assignment happens only when decoding produced a bitmap; undecodable bytes keep the
    // current picture.
    if (Picture decoded = Picture::FromBytes(std::span<const std::uint8_t>(bytes))) picture = std::move(decoded);
}

}  // namespace

PanelLook PanelLook::BuiltIn() {
    PanelLook look;
    look.searchButton = BuiltInPictureOf(BuiltInPicture::SearchButton);
    look.menuButton = BuiltInPictureOf(BuiltInPicture::MenuButton);
    look.minimizeButton = BuiltInPictureOf(BuiltInPicture::MinimizeButton);
    look.quitButton = BuiltInPictureOf(BuiltInPicture::QuitButton);
    look.logo = BuiltInPictureOf(BuiltInPicture::Logo);
    look.closeMark = BuiltInPictureOf(BuiltInPicture::CloseMark);
    look.tab = BuiltInPictureOf(BuiltInPicture::Tab);
    look.item = BuiltInPictureOf(BuiltInPicture::ItemCell);
    // This uses the default bgColor, because BuiltIn changes no colours.
    look.searchBgColor = SearchBackground(look.bgColor);
    // 9.75 points at 96 dots per inch.
    look.font = CreateUiFont(-13, FW_NORMAL);
    return look;
}

void PanelLook::ApplySkin(const Skin& skin) {
    skinName = skin.name;
    border = skin.border;
    titleBarHeight = skin.titleBarHeight;
    borderColor = skin.borderColor;
    bgColor = skin.bgColor;
    fgColor = skin.fgColor;
    tabBorderColor = skin.tabBorderColor;
    tabFgColor = skin.tabFgColor;
    tabActiveFgColor = skin.tabActiveFgColor;
    itemFgColor = skin.itemFgColor;
    searchBgColor = SearchBackground(skin.bgColor);
    searchFgColor = skin.fgColor;
    // The logo, the close mark and the font are left as they are, since the skin supplies none of
    // them.
    Replace(item, skin.picItem);
    Replace(searchButton, skin.picSearch);
    Replace(menuButton, skin.picMenu);
    Replace(minimizeButton, skin.picMini);
    Replace(quitButton, skin.picQuit);
    Replace(tab, skin.picTab);
}

}  // namespace mivra::win
