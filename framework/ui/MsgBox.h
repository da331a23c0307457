#pragma once
// The stock dialogs: the message box (a title, a text and one or two buttons, each with an
// optional callback), the mask panel (a plain backdrop other panels open beneath themselves as
// a dependant with sort-index offset -1) and the exit panel (a quit confirmation).
//
//     MsgBox::S().CreateBuilder()->SetTitle("Quit").SetUIStyle(MsgBoxUIStyle::Default).Show();
//
// Template properties of MsgBoxPanel: "title", "context", "okButtonText", "cancelButtonText",
// "centerButtonText" (Texts), "okButton", "cancelButton", "centerButton" (Buttons); of ExitPanel:
// "okButton", "cancelButton".
#include <memory>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/core/base/Run.h"
#include "framework/core/base/TSingleton.h"
#include "framework/ui/AbstractPage.h"

namespace vantor {

// What the box shows (bits).
enum class MsgBoxUIStyle : int {
    NONE = 0,
    ShowTitle = 1,
    ShowContext = 2,
    ShowOneButton = 4,
    ShowTwoButton = 8,
    S_Title_Ok = 5,
    S_Context_OK = 6,
    S_Title_Context_OK = 7,
    S_Title_YesNo = 9,
    S_Context_YesNo = 10,
    Default = 11,
};

class MsgBoxPanel : public AbstractPanel {
    ENGINE_COMPONENT(MsgBoxPanel)
public:
    static constexpr const char* kDefaultOkTitle = "OK";
    static constexpr const char* kDefaultCancelTitle = "Cancel";

    MsgBoxPanel() = default;
    MsgBoxPanel(const MsgBoxPanel& o);

    MsgBoxUIStyle uiStyle() const { return m_UIStyle; }
    void set_uiStyle(MsgBoxUIStyle style);
    void set_title(const std::string& t);
    void set_context(const std::string& c);
    // Empty titles fall back to "OK" and "Cancel"; the OK title also labels the centre button.
    void set_okButtonTitle(const std::string& t);
    void set_cancelButtonTitle(const std::string& t);
    void set_okListener(Run<> l) { m_OkListener = std::move(l); }
    void set_cancelListener(Run<> l) { m_CancelListener = std::move(l); }
    bool CheckEnable(MsgBoxUIStyle mask) const { return CheckBit(m_UIStyle, mask); }
    static bool CheckBit(MsgBoxUIStyle value, MsgBoxUIStyle mask) {
        return (static_cast<int>(value) & static_cast<int>(mask)) == static_cast<int>(mask);
    }
    void UpdateStyle();

    void OnOkButtonClick();
    void OnCloseButtonClick();

    void OnUIInit() override;
    void OnOpen() override {}
    void OnClose() override;
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    engine::Text* titleLabel() const { return m_Title.get(); }
    engine::Text* contextLabel() const { return m_Context.get(); }
    engine::Button* okButton() const { return m_OkButton.get(); }
    engine::Button* cancelButton() const { return m_CancelButton.get(); }
    engine::Button* centerButton() const { return m_CenterButton.get(); }
    engine::Text* okButtonText() const { return m_OkButtonText.get(); }
    engine::Text* cancelButtonText() const { return m_CancelButtonText.get(); }
    engine::Text* centerButtonText() const { return m_CenterButtonText.get(); }

private:
    engine::Ref<engine::Text> m_Title;
    engine::Ref<engine::Text> m_Context;
    engine::Ref<engine::Button> m_OkButton;
    engine::Ref<engine::Button> m_CancelButton;
    engine::Ref<engine::Button> m_CenterButton;
    engine::Ref<engine::Text> m_OkButtonText;
    engine::Ref<engine::Text> m_CancelButtonText;
    engine::Ref<engine::Text> m_CenterButtonText;
    Run<> m_OkListener;
    Run<> m_CancelListener;
    MsgBoxUIStyle m_UIStyle = MsgBoxUIStyle::NONE;
};

class MsgBox : public TSingleton<MsgBox> {
public:
    class MsgBoxBuilder {
    public:
        explicit MsgBoxBuilder(bool autoReset) : m_AutoReset(autoReset) {}
        MsgBoxBuilder& SetTitle(std::string t) { m_Title = std::move(t); return *this; }
        MsgBoxBuilder& SetContext(std::string c) { m_Context = std::move(c); return *this; }
        MsgBoxBuilder& SetModal(bool m) { m_IsModal = m; return *this; }
        MsgBoxBuilder& SetOkListener(Run<> l) { m_OkListener = std::move(l); return *this; }
        MsgBoxBuilder& SetCancelListener(Run<> l) { m_CancelListener = std::move(l); return *this; }
        MsgBoxBuilder& SetUIStyle(MsgBoxUIStyle s) { m_UIStyle = s; return *this; }
        MsgBoxBuilder& SetOKButtonTitle(std::string t) { m_OKButtonTitle = std::move(t); return *this; }
        MsgBoxBuilder& SetCancelButtonTitle(std::string t) { m_CancelButtonTitle = std::move(t); return *this; }
        // Clears everything but the style.
        void Reset();
        // Opens the box as a top panel and fills it with the values set now.
        void Show();

        const std::string& title() const { return m_Title; }
        const std::string& context() const { return m_Context; }
        bool isModal() const { return m_IsModal; }
        MsgBoxUIStyle uiStyle() const { return m_UIStyle; }
        bool hasOkListener() const { return static_cast<bool>(m_OkListener); }

    private:
        std::string m_Title;
        std::string m_Context;
        bool m_IsModal = false;
        Run<> m_OkListener;
        Run<> m_CancelListener;
        MsgBoxUIStyle m_UIStyle = MsgBoxUIStyle::NONE;
        std::string m_OKButtonTitle;
        std::string m_CancelButtonTitle;
        bool m_AutoReset;
    };

    // A builder that keeps its values after Show, for a box shown again and again.
    std::unique_ptr<MsgBoxBuilder> CreateBuilder() { return std::make_unique<MsgBoxBuilder>(false); }
    void Show(const std::string& title, const std::string& context, bool modal, MsgBoxUIStyle style, Run<> okCallback,
              Run<> cancelCallback, const std::string& okTitle = "", const std::string& cancelTitle = "");
    MsgBoxBuilder& tempBuilder() { return m_TempBuilder; }

private:
    MsgBoxBuilder m_TempBuilder{true};
};

// A plain backdrop; what it shows is its layout.
class MaskPanel : public AbstractPanel {
    ENGINE_COMPONENT(MaskPanel)
public:
    MaskPanel() = default;
    MaskPanel(const MaskPanel&) = default;
};

class ExitPanel : public AbstractPanel {
    ENGINE_COMPONENT(ExitPanel)
public:
    ExitPanel() = default;
    ExitPanel(const ExitPanel& o) : AbstractPanel(o), m_OkButton(o.m_OkButton), m_CancelButton(o.m_CancelButton) {}

    void OnClickOKButton();
    void OnUIInit() override;
    void OnOpen() override;
    void OnClose() override;
    void OnPanelOpen(const UIArgs& args) override;
    int OnBackKeyDown() override;
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Ref<engine::Button> m_OkButton;
    engine::Ref<engine::Button> m_CancelButton;
};

}  // namespace vantor
