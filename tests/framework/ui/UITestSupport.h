/*
 * Gives UI tests a throwaway resource tree and a clean engine, so panels are loaded from template
 * files by id. A test describes a panel as a PanelSpec; the fixture turns it into template JSON on
 * disk and adds a table row, after which the panel manager can open it. Opened probes append a
 * line per hook to one static log, which tests read back to check order and number of calls. The
 * log and the panel table outlive a single test, so SetUp clears them before anything is opened.
 */
#pragma once
// A scene with the panel manager over scratch packaged resources: the real UI root template
// and panel templates written by the test, registered under ids the test chooses. ProbePanel
// records its hooks.
#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Guid.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/platform/Startup.h"
#include "engine/resources/Resources.h"
#include "framework/ui/AbstractPage.h"
#include "framework/ui/UIComponents.h"
#include "framework/ui/UIData.h"
#include "framework/ui/UIMgr.h"
#include "framework/ui/UIProps.h"
#include "framework/ui/UIRoot.h"
#include "support/LogCapture.h"

namespace uitest {

class ProbePanel : public vantor::AbstractPanel {
    ENGINE_COMPONENT(ProbePanel)
public:
    // One list for panels and pages together, so the order of hooks across different objects is
    // kept. Restart clears it too.
    static inline std::vector<std::string> log;
    // SetUp puts this back to false but Restart does not, so a table row that sets it must also
    // clear it.
    static inline bool throwOnOpen = false;

    ProbePanel() = default;
    ProbePanel(const ProbePanel&) = default;

    std::string tag;
    int backAnswer = 0;
    std::vector<vantor::UIArgs> opens;

    void OnUIInit() override { log.push_back(tag + ":init"); }
    void OnOpen() override { log.push_back(tag + ":open"); }
    void OnClose() override { log.push_back(tag + ":close"); }
    void OnParamUpdate() override { log.push_back(tag + ":param"); }
    void OnBecomeVisible() override { log.push_back(tag + ":visible"); }
    void OnBecomeHide() override { log.push_back(tag + ":hide"); }
    // The arguments and the log line are stored before the throw, so a failed open still leaves
    // its trace.
    void OnPanelOpen(const vantor::UIArgs& args) override {
        opens.push_back(args);
        log.push_back(tag + ":args");
        if (throwOnOpen) throw std::runtime_error("probe open failed");
    }
    int OnBackKeyDown() override {
        log.push_back(tag + ":back");
        return backAnswer;
    }
    // The tag is empty until this has run, so a hook called earlier would log a line starting with
    // ":".
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override {
        AbstractPanel::ReadProperties(props, ctx);
        vantor::uiprops::Read(props, "tag", tag);
        vantor::uiprops::Read(props, "backAnswer", backAnswer);
    }
};

// A page that records its hooks and can close its panel.
class ProbePage : public vantor::AbstractPage {
    ENGINE_COMPONENT(ProbePage)
public:
    ProbePage() = default;
    ProbePage(const ProbePage&) = default;
    void OnOpen() override { ProbePanel::log.push_back("page:open"); }
    void OnClose() override { ProbePanel::log.push_back("page:close"); }
};

// The tag is at once the file name, the root object's name and the log prefix. Two panels in one
// test need different tags, or the second file overwrites the first.
struct PanelSpec {
    std::string tag;
    int hideMask = 0;
    // The root carries the first canvas and child objects carry the others; 0 leaves the root
    // without one.
    int canvases = 1;
    int backAnswer = 0;
    // An empty type builds a template with no panel component at all.
    std::string type = "ProbePanel";
};

inline nlohmann::json PanelJson(const PanelSpec& s) {
    using nlohmann::json;
    json root = {{"name", s.tag},
                 {"layer", 5},
                 {"transform", {{"type", "RectTransform"}, {"localPosition", {0, 0, 0}}}},
                 {"components", json::array()},
                 {"children", json::array()}};
    if (s.canvases > 0) root["components"].push_back({{"type", "Canvas"}});
    root["components"].push_back({{"type", "GraphicRaycaster"}});
    if (!s.type.empty())
        root["components"].push_back(
            {{"type", s.type}, {"props", {{"tag", s.tag}, {"hideMask", s.hideMask}, {"backAnswer", s.backAnswer}}}});
    // Counting starts at 1 because the root already has a canvas: 3 canvases add Sub1 and Sub2,
    // while 0 or 1 add no child here.
    for (int i = 1; i < s.canvases; ++i)
        root["children"].push_back({{"name", "Sub" + std::to_string(i)},
                                    {"transform", {{"type", "RectTransform"}}},
                                    {"components", {{{"type", "Canvas"}}}}});
    root["children"].push_back({{"name", "Slot"}, {"transform", {{"type", "RectTransform"}}}});
    return root;
}

class UIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Startup::Init();
        vantor::RegisterUIComponents();
        engine::ComponentRegistry::Get().Register<ProbePanel>();
        engine::ComponentRegistry::Get().Register<ProbePage>();
        engine::Engine::ResetForTests();
        engine::Resources::UnloadUnusedAssets();
        // A new GUID per test keeps files left by another run out of this one.
        root_ = engine::fs::Join(engine::Paths::TemporaryPath(), "ui-test-" + engine::NewGuid());
        engine::fs::CreateDirectories(root_ + "/Resources/UI/Panels/T");
        engine::Paths::SetPackagedDataPath(root_);
        // The packaged path now points at the scratch folder, so the real root template has to be
        // copied there before the UI can load it.
        CopyRealTemplate("UI/UIRoot");
        vantor::UIDataTable::ClearForTests();
        // The table stores "T/<tag>"; put into {0} it names the same file that Panel writes below
        // root_.
        vantor::PanelData::PREFIX_PATH = "Resources/UI/Panels/{0}";
        vantor::PageData::PREFIX_PATH = "Resources/UI/Panels/{0}";
        ProbePanel::log.clear();
        ProbePanel::throwOnOpen = false;
    }
    // The scene goes first so that its assets become unused, and the folder goes last, when
    // nothing is loaded from it any more.
    void TearDown() override {
        engine::Engine::ResetForTests();
        engine::Resources::UnloadUnusedAssets();
        vantor::UIDataTable::ClearForTests();
        engine::Paths::SetPackagedDataPath("");
        engine::fs::Remove(root_);
    }

    // The environment variable wins over the compiled-in path, so a built test can run against
    // sources in another place.
    static std::string SourceDir() {
        const char* dir = std::getenv("GIN_SOURCE_DIR");
        return dir ? dir : GIN_SOURCE_DIR;
    }
    void CopyRealTemplate(const std::string& path) {
        std::ifstream in(SourceDir() + "/assets/Resources/" + path + ".prefab.json");
        std::stringstream text;
        text << in.rdbuf();
        Write(path, text.str());
    }
    void Write(const std::string& path, const std::string& text) {
        const std::string file = root_ + "/Resources/" + path + ".prefab.json";
        // An output stream does not create folders, so the part up to the last slash is made
        // first.
        engine::fs::CreateDirectories(file.substr(0, file.rfind('/')));
        std::ofstream(file) << text;
    }
    // Writes "UI/Panels/T/<tag>" and registers it under `id`.
    void Panel(int id, const PanelSpec& spec, bool singleton = true, int cache = 0) {
        Write("UI/Panels/T/" + spec.tag, PanelJson(spec).dump());
        vantor::UIDataTable::AddPanelData(id, std::nullopt, "T/" + spec.tag, singleton, cache);
    }
    // A fresh scene and registry inside one test (table rows).
    static void Restart() {
        // Templates already written stay on disk, but their rows are gone, so Panel must be called
        // again before an id can be opened.
        engine::Engine::ResetForTests();
        engine::Resources::UnloadUnusedAssets();
        vantor::UIDataTable::ClearForTests();
        ProbePanel::log.clear();
    }
    static vantor::UIMgr* Mgr() { return vantor::UIMgr::S(); }
    static void Frames(int n = 1) { engine::Engine::StepFrames(n, 1.0f / 60.0f); }
    // Counts whole lines only: "A:open" does not match "AB:open".
    static int Count(const std::string& line) {
        int n = 0;
        for (const auto& l : ProbePanel::log) n += l == line;
        return n;
    }
    // Null when the panel found is of another type; a null from FindPanel passes through as null.
    static ProbePanel* Probe(int id) { return dynamic_cast<ProbePanel*>(Mgr()->FindPanel(id)); }
    // The run-time ids of the stack, lowest first.
    static std::vector<int> StackUIIDs() {
        std::vector<int> out;
        for (auto* info : Mgr()->activePanelInfoList()) out.push_back(info->uiID());
        return out;
    }

    std::string root_;
    testsupport::LogCapture logs_;
};

}  // namespace uitest
