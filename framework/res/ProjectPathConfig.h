#pragma once
// The project's fixed paths: settings assets, the UI root template, the asset-bundle folder and
// list file name, the table folder and the tool-side export scripts. A packaged JSON asset,
// "Resources/Config/ProjectConfig" (assets/Resources/Config/ProjectConfig.json), with
// "Resources/Config/DefaultProjectConfig" as its fallback; fields the asset lacks keep the
// defaults below.
#include <memory>
#include <string>
#include <string_view>

namespace vantor {

class ProjectPathConfig {
public:
    static constexpr const char* DEFAULT_TABLE_EXPORT_PATH = "StreamingAssets/config";
    static constexpr const char* DEFAULT_APP_CONFIG_PATH = "Resources/Config/DefaultAppConfig";
    static constexpr const char* PROJECT_CONFIG_PATH = "Resources/Config/ProjectConfig";
    static constexpr const char* DEFAULT_PROJECT_CONFIG_PATH = "Resources/Config/DefaultProjectConfig";

    // The loaded asset; on first use loads the project asset, else (warning "Not Find Project
    // Config File, Try Load Default Config.") the default one, else (error "Not Find Default
    // Project Config File!") none.
    static const ProjectPathConfig* S();
    // S(), or the defaults below when no asset could be loaded.
    static const ProjectPathConfig& SOrDefault();
    // Forgets the loaded asset; the next S() loads again.
    static void Reset();
    // Reads the asset's JSON; false when the text is not a JSON object or a field has the wrong type.
    static bool Parse(std::string_view json, ProjectPathConfig& out);

    // "Resources/Config/ProjectConfig" gives "Config/ProjectConfig": the path the engine's
    // packaged-resource loader takes.
    static std::string ResourcesPath2Path(const std::string& path);

    const std::string& appConfigPath() const { return m_AppConfigPath; }
    const std::string& uiRootPath() const { return m_UIRootPath; }
    const std::string& abRelativePath() const { return m_ABRelativePath; }
    const std::string& abConfigfileName() const { return m_ExportABConfigFile; }
    const std::string& tableFolder() const { return m_TableFolder; }
    const std::string& buildCodeWinShell() const { return m_BuildCodeWinShell; }
    const std::string& buildTxtDataWinShell() const { return m_BuildTxtDataWinShell; }
    const std::string& buildLrgDataWinShell() const { return m_BuildLrgDataWinShell; }
    const std::string& buildCodeLinuxShell() const { return m_BuildCodeLinuxShell; }
    const std::string& buildTxtDataLinuxShell() const { return m_BuildTxtDataLinuxShell; }
    const std::string& buildTxtDataUnixShell() const { return m_BuildTxtDataUnixShell; }
    const std::string& buildLrgDataLinuxShell() const { return m_BuildLrgDataLinuxShell; }
    // The engine's data path (the packaged data folder) + the tools folder.
    std::string projectToolsFolder() const;

    // "StreamingAssets/" + the asset-bundle folder, and its absolute form under the streaming path.
    std::string exportRootFolder() const { return "StreamingAssets/" + m_ABRelativePath; }
    std::string absExportRootFolder() const;
    // Where a bundle is loaded from: its persistent "Res/" copy when present, else the packaged one.
    std::string AssetBundleName2Url(const std::string& name) const;
    // Where a downloaded copy of the bundle lives.
    std::string AssetBundleName2ExterUrl(const std::string& name) const;
    std::string AssetBundleName2WebGLUrl(const std::string& name) const;
    // The url with every occurrence of the packaged bundle folder removed.
    std::string AssetBundleUrl2Name(const std::string& url) const;

    std::string m_AppConfigPath = "Resources/Config/AppConfig";
    std::string m_UIRootPath = "Resources/UI/UIRoot";
    std::string m_ABRelativePath = "Assets/";
    std::string m_ExportABConfigFile = "asset_bundle_config.txt";
    std::string m_TableFolder = "config/";
    std::string m_BuildCodeWinShell = "table/output_code.bat";
    std::string m_BuildTxtDataWinShell = "table/output_txt.bat";
    std::string m_BuildLrgDataWinShell = "table/output_xc.bat";
    std::string m_BuildCodeLinuxShell = "table/output_code.sh";
    std::string m_BuildTxtDataLinuxShell = "table/output_txt.sh";
    std::string m_BuildTxtDataUnixShell = "table/output_txt_unix.sh";
    std::string m_BuildLrgDataLinuxShell = "table/output_xc.sh";
    std::string m_ProjectToolsFolder = "/../../../Tools/";
};

}  // namespace vantor
