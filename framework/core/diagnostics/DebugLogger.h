#pragma once
// Mirrors everything the platform log receives into a text file ("outLog.txt" in the dump
// folder, the persistent data folder by default) and keeps the errors for an on-screen console.
// The console is kept as data here (its lines, the visible and collapse switches, the clear
// button); drawing it is the UI layer's business.
//
// Messages may arrive on any thread (the platform log calls its listeners on the writing
// thread): the console lines and the file queue sit behind a mutex. The file is written on the
// main thread, once per frame (Update -> WriteQueuedLines); a write error keeps the rest of the
// queue for the next frame.
//
// The file is written only when both the component's own setting and the application
// configuration's debug setting (AppConfig::dumpToFile) ask for it.
//
// A component singleton on "[Tools]/DebugLogger".
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/base/PlatformLog.h"
#include "framework/core/scene/MonoSingleton.h"

namespace vantor {

class DebugLogger : public TMonoSingleton<DebugLogger> {
public:
    static constexpr TMonoSingletonAttribute kMonoSingletonAttribute{"[Tools]/DebugLogger"};
    static constexpr int MAX_DUMP_STACK_LINE = 6;
    static constexpr size_t kMaxConsoleLines = 21;

    // The component's own settings, used when it is created (Awake).
    std::string m_DumpPath;     // empty: the application configuration's, else the persistent data folder
    bool m_Dump2Screen = true;  // keep errors and exceptions for the console
    bool m_Dump2File = true;    // append every message to the file (if the configuration allows it)
    bool openSwitch = true;     // whether the console's switch button is shown

    DebugLogger();
    ~DebugLogger() override;

    // Sets the logger up: the file path, a fresh file (an existing one is deleted when writing
    // to the file is on), and the subscription to the platform log when either output is on.
    void InitDebuggerLog(const std::string& dumpPath, bool dump2File, bool dump2Screen);

    // Receiver of every platform log message (any thread): queues it for the file, and keeps
    // errors and exceptions (text ":" stack trace) for the console unless that exact text is
    // already there.
    void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);
    // Adds one console line: the texts joined with ", "; the oldest line goes beyond 21.
    void SaveLog(std::span<const std::string> objs);
    void SaveLog(std::initializer_list<std::string> objs) { SaveLog(std::span<const std::string>(objs.begin(), objs.size())); }

    // Writes the current call stack (at most 5 frames above the caller) as three warnings.
    static void DumpStack();

    // The per-frame step: appends the queued lines to the file, in order; stops at the first
    // error and keeps the rest. Returns false when something is left.
    bool WriteQueuedLines();
    void Update() override { WriteQueuedLines(); }

    // ---- The console, as data -------------------------------------------------------------
    std::vector<std::string> lines() const;
    // The lines as shown: with collapse on, a line equal to the one before it is skipped.
    std::vector<std::string> shownLines() const;
    bool visible() const { return m_Visible; }
    void set_visible(bool v) { m_Visible = v; }
    void ToggleVisible() { m_Visible = !m_Visible; }  // the switch button
    bool collapse() const { return m_Collapse; }
    void set_collapse(bool c) { m_Collapse = c; }
    void ClearConsole();                              // the clear button

    const std::string& outPath() const { return m_Outpath; }
    size_t queuedCount() const;
    bool writesToFile() const;

protected:
    void Awake() override;

private:
    // The buffers the platform log writes into; shared with the subscription so that a message
    // still being delivered on another thread never outlives them.
    struct Sink {
        mutable std::mutex mutex;
        bool toFile = false;
        std::vector<std::string> lines;      // console lines
        std::vector<std::string> writeTxt;   // waiting for the file
    };
    static void AddLine(Sink& sink, std::string line);
    static void Receive(Sink& sink, const std::string& logString, const std::string& stackTrace, engine::LogType type);

    std::shared_ptr<Sink> m_Sink = std::make_shared<Sink>();
    std::string m_Outpath;
    int m_Subscription = 0;
    bool m_Visible = false;
    bool m_Collapse = false;
};

}  // namespace vantor
