#pragma once
// The clipboard. UniClipboard is the static front; the board behind it is an IClipBoard:
//  - AndroidClipBoard, the board of the game: shows the floating message "已复制" and hands the
//    text to the platform's clipboard;
//  - EditorClipBoard, the developer's board: logs "Copied: <text>" instead of the message.
// Both keep the text in the system copy buffer (ClipboardBuffer), which holds it in memory
// until a window installs the desktop's real clipboard.
#include <functional>
#include <memory>
#include <string>

namespace vantor {

class IClipBoard {
public:
    virtual ~IClipBoard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() = 0;
};

class ClipboardBuffer {
public:
    using Setter = std::function<void(const std::string&)>;
    using Getter = std::function<std::string()>;
    static void SetText(const std::string& text);
    static std::string GetText();
    // A window's clipboard takes over; the text held in memory so far is handed to it.
    static void Install(Setter set, Getter get);
    // Back to the in-memory buffer, empty.
    static void Reset();
};

class AndroidClipBoard : public IClipBoard {
public:
    void SetText(const std::string& text) override;
    std::string GetText() override;
};

class EditorClipBoard : public IClipBoard {
public:
    void SetText(const std::string& text) override;
    std::string GetText() override;
};

class UniClipboard {
public:
    static void SetText(const std::string& text);
    static std::string GetText();
    // The board in use, made on first use as an AndroidClipBoard.
    static IClipBoard& board();
    // Replaces the board; null makes a fresh AndroidClipBoard on next use.
    static void SetBoard(std::unique_ptr<IClipBoard> board);
};

}  // namespace vantor
