/*
 * Provides texts and small conversions for the memo, hosts editor and shutdown windows: captions
 * and sizes per mode, line-ending normalisation for edit boxes, and the messages shown around
 * saving and the hosts job. UnsavableCharacters first converts the whole text once; only when that
 * loses characters does it walk the text, converting each distinct code point once to name those
 * the code page cannot hold. HostsJobResultText maps the job's exit code to a balloon text.
 */
#include "core/tools/ToolText.h"

#include <cwchar>
#include <unordered_map>

namespace mivra {

ToolFrame FrameOf(ToolMode mode) {
    switch (mode) {
    case ToolMode::Memo: return {L"Mivra 备忘录", 500, 500};
    case ToolMode::HostsEditor: return {L"Mivra hosts编辑器", 500, 500};
    // Shutdown leaves the switch, so it shares the final return with any value outside the enum.
    case ToolMode::Shutdown: break;
    }
    return {L"Mivra 自动关机", 200, 140};
}

std::wstring TextForEditBox(std::wstring_view text) {
    std::wstring out;
    // Extra room for CRs added in front of lone LFs.
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r') {
            out += L"\r\n";
            // A CR LF pair is kept as one line break and a lone CR gains an LF: "a\rb\n" becomes
            // "a\r\nb\r\n".
            if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        } else if (c == L'\n') {
            out += L"\r\n";
        } else if (c == L'\0') {
            // The replacement keeps the text's length, so nothing after the NUL is cut off.
            out += L' ';
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

std::wstring NameOf(std::wstring_view character, char32_t code) {
    wchar_t hex[16];
    std::swprintf(hex, 16, L"U+%04X", static_cast<unsigned>(code));
    // Controls and spaces would be invisible between the quotes: the code alone names them.
    if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0)) return hex;
    return L"“" + std::wstring(character) + L"”（" + hex + L"）";
}

}  // namespace

std::wstring UnsavableCharacters(const AnsiCodePage& codePage, std::wstring_view text, size_t limit) {
    bool lossy = false;
    // When the whole text converts, the per-character walk is skipped entirely.
    codePage.ToAnsi(text, &lossy);
    if (!lossy) return {};
    // Each distinct character is converted once: the cost stays linear
    // however long the text and however often a character repeats.
    std::unordered_map<char32_t, bool> holds;
    std::wstring names;
    size_t named = 0, more = 0;
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        char32_t code = text[i];
        // A high surrogate followed by a low one is one character: D83D DE00 gives 0x1F600. A lone
        // surrogate is examined as its own code unit.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            length = 2;
        }
        const std::wstring_view character = text.substr(i, length);
        i += length;
        // `fresh` is true only at a character's first appearance, which keeps the names in
        // first-seen order and without repeats.
        auto [known, fresh] = holds.try_emplace(code, true);
        if (!fresh) continue;
        bool lost = false;
        codePage.ToAnsi(character, &lost);
        known->second = !lost;
        if (!lost) continue;
        // Past `limit` characters are only counted. With `limit` 0, every lost character goes to
        // `more`.
        if (named == limit) {
            ++more;
            continue;
        }
        // The separator goes before every name except the first.
        if (named++) names += L"、";
        names += NameOf(character, code);
    }
    if (more) names += L" 等另外 " + std::to_wstring(more) + L" 个字符";
    return names;
}

std::wstring UnsavableQuestion(std::wstring_view fileName, std::wstring_view characters) {
    return L"以下字符无法用系统编码保存到 " + std::wstring(fileName) + L"，保存后会变成“?”：\r\n" +
           std::wstring(characters) + L"\r\n\r\n选择“确定”仍然保存，选择“取消”返回修改。";
}

std::wstring UnreadableFileMessage(std::wstring_view path) {
    return L"无法读取文件，请稍后再试：\r\n" + std::wstring(path);
}

std::wstring TooLargeFileMessage(std::wstring_view path) {
    return L"文件过大，无法打开：\r\n" + std::wstring(path);
}

std::wstring UnwritableFileMessage(std::wstring_view path) {
    return L"无法保存文件：\r\n" + std::wstring(path) + L"\r\n\r\n选择“确定”放弃修改，选择“取消”返回。";
}

std::wstring HostsJobFailedMessage(unsigned long error) {
    return L"无法启动 hosts 文件的修改（错误 " + std::to_wstring(error) +
           L"）。修改后的内容已保存在程序目录下的 hosts 文件中。";
}

std::wstring HostsJobResultText(unsigned long exitCode) {
    constexpr std::wstring_view kKept = L"修改后的内容保存在程序目录下的 hosts 文件中。";
    // Exit codes outside the enum, including 1 from a process stopped by an exception, fall
    // through to the generic text that quotes the code.
    switch (static_cast<HostsJobResult>(exitCode)) {
    case HostsJobResult::Installed: return {};
    case HostsJobResult::NothingStaged: return L"hosts 文件没有修改：程序目录下的 hosts 文件不见了。";
    case HostsJobResult::Unreadable:
        return L"hosts 文件没有修改：无法读取程序目录下的 hosts 文件。" + std::wstring(kKept);
    // Someone else's doing between the save and the prompt: nothing of it is installed.
    case HostsJobResult::Linked: return L"hosts 文件没有修改：程序目录下的 hosts 文件被换成了链接，已拒绝使用。";
    case HostsJobResult::Changed:
        return L"hosts 文件没有修改：程序目录下的 hosts 文件在保存后被其他程序改动，已拒绝使用。";
    case HostsJobResult::NotWritten:
        return L"hosts 文件没有修改：无法写入系统的 hosts 文件，它可能正被其他程序使用。" + std::wstring(kKept);
    }
    return L"hosts 文件的修改没有完成（代码 " + std::to_wstring(exitCode) + L"）。" + std::wstring(kKept);
}

}  // namespace mivra
