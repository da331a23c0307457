/*
 * Routes log messages into a shared buffer and from there to a text file and a list of console
 * lines. Messages come in through the platform-log subscription or HandleLog, and both end in
 * Receive, which fills the Sink under its mutex. WriteQueuedLines later takes the file queue out
 * and appends it to m_Outpath, so InitDebuggerLog has to set that path first; Awake does this.
 * SaveLog puts lines straight on the console list, bypassing the file. The Sink mutex guards only
 * the buffers and toFile, not the path or the component's settings.
 */
#include "framework/core/diagnostics/DebugLogger.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>

#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "framework/core/base/AppConfig.h"
#include "framework/core/text/Format.h"
#include "framework/core/text/Log.h"

namespace vantor {

DebugLogger::DebugLogger() = default;

DebugLogger::~DebugLogger() {
    // 0 stands for "not subscribed", the same test InitDebuggerLog makes before subscribing.
    if (m_Subscription) engine::PlatformLog::Unsubscribe(m_Subscription);
}

void DebugLogger::Awake() {
    const AppConfig& config = AppConfig::S();
    // A path set on the component wins over the configured one. InitDebuggerLog stores its
    // arguments back into these members, so a true m_Dump2File becomes false here when the
    // configuration forbids the file.
    InitDebuggerLog(m_DumpPath.empty() ? config.dumpPath() : m_DumpPath, m_Dump2File && config.dumpToFile(),
                    m_Dump2Screen);
}

void DebugLogger::InitDebuggerLog(const std::string& dumpPath, bool dump2File, bool dump2Screen) {
    Log::i("Init[DebugLogger]");
    m_DumpPath = dumpPath;
    m_Dump2File = dump2File;
    m_Dump2Screen = dump2Screen;
    {
        // Receive reads toFile on whichever thread logs, so even this single flag is changed under
        // the lock.
        std::lock_guard<std::mutex> lock(m_Sink->mutex);
        m_Sink->toFile = dump2File;
    }
    m_Outpath = (dumpPath.empty() ? engine::Paths::PersistentDataPath() : dumpPath) + "/outLog.txt";
    Log::i("日志记录文件：" + m_Outpath);
    if (dump2File) engine::fs::Remove(m_Outpath);
    // A repeated call replaces the path and flags but keeps the existing subscription; a second
    // one would deliver each message twice.
    if ((dump2File || dump2Screen) && !m_Subscription) {
        std::shared_ptr<Sink> sink = m_Sink;
        m_Subscription = engine::PlatformLog::Subscribe(
            [sink](const std::string& logString, const std::string& stackTrace, engine::LogType type) {
                Receive(*sink, logString, stackTrace, type);
            });
    }
}

// The caller must hold sink.mutex, as Receive and SaveLog do. Locking it here again would
// deadlock, because std::mutex is not recursive.
void DebugLogger::AddLine(Sink& sink, std::string line) {
    if (MonoSingleton::isApplicationQuit()) return;  // nothing is added once the application stops
    // With 21 lines stored, 21 > 20 drops the oldest and the push brings the count back to 21.
    if (sink.lines.size() > kMaxConsoleLines - 1) sink.lines.erase(sink.lines.begin());
    sink.lines.push_back(std::move(line));
}

void DebugLogger::Receive(Sink& sink, const std::string& logString, const std::string& stackTrace,
                          engine::LogType type) {
    std::lock_guard<std::mutex> lock(sink.mutex);
    // Queued before the duplicate test below, so a repeated error still reaches the file each
    // time. The file gets the message without its stack trace.
    if (sink.toFile) sink.writeTxt.push_back(logString);
    if (type == engine::LogType::Error || type == engine::LogType::Exception) {
        std::string text = logString + ":" + stackTrace;
        // Compares with every kept line, not just the last. The same error can show up again only
        // after its line was pushed out or cleared.
        for (const auto& l : sink.lines)
            if (l == text) return;
        AddLine(sink, std::move(text));
    }
}

void DebugLogger::HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
    Receive(*m_Sink, logString, stackTrace, type);
}

void DebugLogger::SaveLog(std::span<const std::string> objs) {
    std::string line;
    for (size_t i = 0; i < objs.size(); ++i) {
        if (i) line += ", ";
        line += objs[i];
    }
    // The text is joined before locking to keep the lock short. Unlike Receive, this path accepts
    // duplicates, which shownLines can collapse.
    std::lock_guard<std::mutex> lock(m_Sink->mutex);
    AddLine(*m_Sink, std::move(line));
}

bool DebugLogger::WriteQueuedLines() {
    std::vector<std::string> batch;
    {
        std::lock_guard<std::mutex> lock(m_Sink->mutex);
        if (!m_Sink->toFile || m_Sink->writeTxt.empty()) return true;
        // Taking the whole queue in one swap lets the slow file writes run without the lock, so
        // logging threads don't wait for the disk.
        batch.swap(m_Sink->writeTxt);
    }
    // Counts the lines written. If the third of five appends fails, done is 2 and the last three
    // lines go back to the queue.
    size_t done = 0;
    while (done < batch.size() && engine::fs::AppendText(m_Outpath, batch[done] + "\n")) ++done;
    if (done == batch.size()) return true;
    // Keep what is left, in front of anything that arrived meanwhile.
    std::lock_guard<std::mutex> lock(m_Sink->mutex);
    m_Sink->writeTxt.insert(m_Sink->writeTxt.begin(), std::make_move_iterator(batch.begin() + static_cast<long>(done)),
                            std::make_move_iterator(batch.end()));
    return false;
}

std::vector<std::string> DebugLogger::lines() const {
    std::lock_guard<std::mutex> lock(m_Sink->mutex);
    return m_Sink->lines;
}

std::vector<std::string> DebugLogger::shownLines() const {
    std::vector<std::string> all = lines(), shown;
    // The comparison uses the neighbour in the full list, so A A B A is shown as A B A.
    for (size_t i = 0; i < all.size(); ++i)
        if (!(m_Collapse && i > 0 && all[i] == all[i - 1])) shown.push_back(all[i]);
    return shown;
}

void DebugLogger::ClearConsole() {
    std::lock_guard<std::mutex> lock(m_Sink->mutex);
    m_Sink->lines.clear();
}

size_t DebugLogger::queuedCount() const {
    std::lock_guard<std::mutex> lock(m_Sink->mutex);
    return m_Sink->writeTxt.size();
}

bool DebugLogger::writesToFile() const {
    std::lock_guard<std::mutex> lock(m_Sink->mutex);
    return m_Sink->toFile;
}

void DebugLogger::DumpStack() {
    void* frames[MAX_DUMP_STACK_LINE + 1];
    const int n = ::backtrace(frames, MAX_DUMP_STACK_LINE + 1);
    // The array and its strings are one malloc block, so the single free below releases
    // everything; the strings must not be freed one by one.
    char** symbols = ::backtrace_symbols(frames, n);
    if (!symbols) return;
    std::string text;
    // Frame 0 is this function; frames 1 .. MAX_DUMP_STACK_LINE - 1 are the caller and above.
    for (int i = 1; i < n && i < MAX_DUMP_STACK_LINE; ++i) {
        // "module(symbol+offset) [address]"
        const std::string s = symbols[i];
        // The name runs from "(" to "+" or ")", whichever comes first. "app(main+0x1c) [0x55]"
        // gives module "app", name "main" and offset "+0x1c", printed as "app: main() :[+0x1c]".
        const auto open = s.find('('), plus = s.find('+', open == std::string::npos ? 0 : open),
                   close = s.find(')', open == std::string::npos ? 0 : open);
        std::string module = open == std::string::npos ? s : s.substr(0, open);
        std::string name, offset;
        if (open != std::string::npos && close != std::string::npos) {
            const size_t end = plus != std::string::npos && plus < close ? plus : close;
            name = s.substr(open + 1, end - open - 1);
            if (end < close) offset = s.substr(end, close - end);
            int status = 0;
            // Returns a malloc buffer, hence the free, or null for a name that is not mangled,
            // such as a plain C function; the raw name is then kept.
            if (char* d = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status)) {
                if (status == 0) name = d;
                std::free(d);
            }
        }
        if (name.empty()) name = "?";
        text += Format("{0}: {1}() :[{2}]", module, name, offset) + "\n";
    }
    std::free(symbols);
    if (text.empty()) return;
    Log::w("********** BEGIN STACK **********");
    Log::w(text);
    Log::w("**********  END STACK **********");
}

}  // namespace vantor
