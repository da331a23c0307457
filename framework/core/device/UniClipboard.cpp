/*
 * Routes clipboard calls from the static front to a replaceable board, and from the board to one
 * shared buffer. The buffer keeps text in memory until a setter and getter are installed, then
 * passes calls on to them. Its mutex guards the text and both functions; the slot holding the
 * board has no lock.
 */
#include "framework/core/device/UniClipboard.h"

#include <mutex>

#include "engine/base/PlatformLog.h"
#include "framework/core/base/UIServices.h"

namespace vantor {

namespace {
struct Buffer {
    std::mutex mutex;
    std::string text;
    ClipboardBuffer::Setter set;
    ClipboardBuffer::Getter get;
};
Buffer& TheBuffer() {
    static Buffer b;
    return b;
}
std::unique_ptr<IClipBoard>& BoardSlot() {
    static std::unique_ptr<IClipBoard> board;
    return board;
}
}  // namespace

void ClipboardBuffer::SetText(const std::string& text) {
    Buffer& b = TheBuffer();
    std::lock_guard<std::mutex> lock(b.mutex);
    // The installed functions run with the mutex held, and it is not recursive, so they must not
    // call ClipboardBuffer themselves.
    if (b.set) {
        b.set(text);
        return;
    }
    b.text = text;
}

std::string ClipboardBuffer::GetText() {
    Buffer& b = TheBuffer();
    std::lock_guard<std::mutex> lock(b.mutex);
    return b.get ? b.get() : b.text;
}

void ClipboardBuffer::Install(Setter set, Getter get) {
    Buffer& b = TheBuffer();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.set = std::move(set);
    b.get = std::move(get);
    // Empty text is not handed over, so installing does not overwrite the real clipboard with
    // nothing.
    if (b.set && !b.text.empty()) b.set(b.text);
    b.text.clear();
}

void ClipboardBuffer::Reset() {
    Buffer& b = TheBuffer();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.set = nullptr;
    b.get = nullptr;
    b.text.clear();
}

void AndroidClipBoard::SetText(const std::string& text) {
    UIServices::ShowFloatMessage("已复制");
    ClipboardBuffer::SetText(text);
}

std::string AndroidClipBoard::GetText() { return ClipboardBuffer::GetText(); }

void EditorClipBoard::SetText(const std::string& text) {
    engine::PlatformLog::Info("Copied: " + text);
    ClipboardBuffer::SetText(text);
}

std::string EditorClipBoard::GetText() { return ClipboardBuffer::GetText(); }

void UniClipboard::SetText(const std::string& text) { board().SetText(text); }
std::string UniClipboard::GetText() { return board().GetText(); }

IClipBoard& UniClipboard::board() {
    auto& slot = BoardSlot();
    // Created on demand, which is also how a null passed to SetBoard takes effect. A reference
    // returned here is valid only until the board is replaced.
    if (!slot) slot = std::make_unique<AndroidClipBoard>();
    return *slot;
}

void UniClipboard::SetBoard(std::unique_ptr<IClipBoard> board) { BoardSlot() = std::move(board); }

}  // namespace vantor
