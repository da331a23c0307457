/*
 * Opens dialogs through UIMgr, fills them in and turns button clicks into callbacks. MsgBox::Show
 * loads the shared builder, whose own Show asks for the panel and applies the values once it
 * arrives; the panel then shows or hides its parts by style bits. A click runs the matching
 * listener and closes the panel, and OnClose clears both listeners. The exit dialog has fixed
 * actions instead of listeners and brackets its time on screen with a pair of banner events.
 */
#include "framework/ui/MsgBox.h"

#include "engine/base/Application.h"
#include "engine/core/GameObject.h"
#include "framework/core/events/EventSystem.h"
#include "framework/ui/UIMgr.h"
#include "framework/ui/UIProps.h"

namespace vantor {

namespace {
// A template may leave out a label or a button, so null is skipped. The whole object is switched,
// not just the component.
void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
}  // namespace

// Both listeners are left out, so a copied panel starts without callbacks.
MsgBoxPanel::MsgBoxPanel(const MsgBoxPanel& o)
    : AbstractPanel(o),
      m_Title(o.m_Title),
      m_Context(o.m_Context),
      m_OkButton(o.m_OkButton),
      m_CancelButton(o.m_CancelButton),
      m_CenterButton(o.m_CenterButton),
      m_OkButtonText(o.m_OkButtonText),
      m_CancelButtonText(o.m_CancelButtonText),
      m_CenterButtonText(o.m_CenterButtonText),
      m_UIStyle(o.m_UIStyle) {}

void MsgBoxPanel::set_uiStyle(MsgBoxUIStyle style) {
    if (style == m_UIStyle) return;
    // Stored before the update because UpdateStyle reads m_UIStyle through CheckEnable.
    m_UIStyle = style;
    UpdateStyle();
}

void MsgBoxPanel::set_title(const std::string& t) {
    if (m_Title) m_Title->set_text(t);
}

void MsgBoxPanel::set_context(const std::string& c) {
    if (m_Context) m_Context->set_text(c);
}

void MsgBoxPanel::set_okButtonTitle(const std::string& t) {
    const std::string title = t.empty() ? kDefaultOkTitle : t;
    if (m_OkButtonText) m_OkButtonText->set_text(title);
    // The centre button runs the same handler as the OK button, so it shares the label; both are
    // written whatever the style shows.
    if (m_CenterButtonText) m_CenterButtonText->set_text(title);
}

void MsgBoxPanel::set_cancelButtonTitle(const std::string& t) {
    if (m_CancelButtonText) m_CancelButtonText->set_text(t.empty() ? kDefaultCancelTitle : t);
}

void MsgBoxPanel::UpdateStyle() {
    SetShown(m_Title.get(), CheckEnable(MsgBoxUIStyle::ShowTitle));
    SetShown(m_Context.get(), CheckEnable(MsgBoxUIStyle::ShowContext));
    // Default is 11 = 8 + 2 + 1: title, text and two buttons. S_Context_OK is 6 = 4 + 2: text and
    // the centre button.
    const bool two = CheckEnable(MsgBoxUIStyle::ShowTwoButton);
    SetShown(m_OkButton.get(), two);
    SetShown(m_CancelButton.get(), two);
    // Two buttons win when both bits are set, so a style of 12 leaves the centre button hidden.
    SetShown(m_CenterButton.get(), !two && CheckEnable(MsgBoxUIStyle::ShowOneButton));
}

void MsgBoxPanel::OnOkButtonClick() {
    // Has to run before the close, since OnClose clears the listener.
    if (m_OkListener) m_OkListener();
    CloseSelfPanel();
}

void MsgBoxPanel::OnCloseButtonClick() {
    if (m_CancelListener) m_CancelListener();
    CloseSelfPanel();
}

void MsgBoxPanel::OnUIInit() {
    if (m_CancelButton) m_CancelButton->onClick.AddListener([this] { OnCloseButtonClick(); });
    if (m_OkButton) m_OkButton->onClick.AddListener([this] { OnOkButtonClick(); });
    if (m_CenterButton) m_CenterButton->onClick.AddListener([this] { OnOkButtonClick(); });
}

void MsgBoxPanel::OnClose() {
    // Drops the callbacks of this showing, so that a panel opened again cannot call those of an
    // earlier one.
    m_OkListener.Clear();
    m_CancelListener.Clear();
}

void MsgBoxPanel::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    AbstractPanel::ReadProperties(props, ctx);
    uiprops::ReadRef(props, "title", ctx, m_Title);
    uiprops::ReadRef(props, "context", ctx, m_Context);
    uiprops::ReadRef(props, "okButton", ctx, m_OkButton);
    uiprops::ReadRef(props, "cancelButton", ctx, m_CancelButton);
    uiprops::ReadRef(props, "centerButton", ctx, m_CenterButton);
    uiprops::ReadRef(props, "okButtonText", ctx, m_OkButtonText);
    uiprops::ReadRef(props, "cancelButtonText", ctx, m_CancelButtonText);
    uiprops::ReadRef(props, "centerButtonText", ctx, m_CenterButtonText);
}

void MsgBoxPanel::RemapReferences(const engine::ReferenceMap& map) {
    uiprops::Remap(map, m_Title);
    uiprops::Remap(map, m_Context);
    uiprops::Remap(map, m_OkButton);
    uiprops::Remap(map, m_CancelButton);
    uiprops::Remap(map, m_CenterButton);
    uiprops::Remap(map, m_OkButtonText);
    uiprops::Remap(map, m_CancelButtonText);
    uiprops::Remap(map, m_CenterButtonText);
}

void MsgBox::MsgBoxBuilder::Reset() {
    m_Title.clear();
    m_Context.clear();
    m_IsModal = false;
    m_OkListener.Clear();
    m_CancelListener.Clear();
    m_OKButtonTitle.clear();
    m_CancelButtonTitle.clear();
}

void MsgBox::MsgBoxBuilder::Show() {
    // The values of this showing travel with it: a second Show while the box's template is still
    // loading must not hand its values to the first.
    MsgBoxBuilder values = *this;
    // Used only when m_AutoReset is set. Builders from CreateBuilder leave it false and may be
    // destroyed before the panel arrives; the shared builder is a member of MsgBox and lives as
    // long as it does. Any other auto-resetting builder has to outlive this callback.
    MsgBoxBuilder* self = this;
    UIMgr::S()->OpenTopPanel(EngineUI::MsgBoxPanel, Run<AbstractPanel*>([values, self](AbstractPanel* p) {
                                 auto* box = dynamic_cast<MsgBoxPanel*>(p);
                                 // Covers a null panel as well as one of another type; neither the
                                 // values nor the reset are applied then.
                                 if (!box) return;
                                 box->set_uiStyle(values.m_UIStyle);
                                 box->set_title(values.m_Title);
                                 box->set_context(values.m_Context);
                                 box->set_okListener(values.m_OkListener);
                                 box->set_cancelListener(values.m_CancelListener);
                                 box->set_okButtonTitle(values.m_OKButtonTitle);
                                 box->set_cancelButtonTitle(values.m_CancelButtonTitle);
                                 box->set_hideMask(static_cast<std::uint8_t>(
                                     values.m_IsModal ? PanelHideMask::UnInteractive : PanelHideMask::None));
                                 if (values.m_AutoReset) self->Reset();
                             }),
                             {});
}

void MsgBox::Show(const std::string& title, const std::string& context, bool modal, MsgBoxUIStyle style,
                  Run<> okCallback, Run<> cancelCallback, const std::string& okTitle, const std::string& cancelTitle) {
    // Each value is set on every call, the style included because Reset keeps it, so nothing of an
    // earlier box carries over. Empty button titles become the defaults in the panel.
    m_TempBuilder.SetTitle(title)
        .SetContext(context)
        .SetModal(modal)
        .SetUIStyle(style)
        .SetOkListener(std::move(okCallback))
        .SetCancelListener(std::move(cancelCallback))
        .SetOKButtonTitle(okTitle)
        .SetCancelButtonTitle(cancelTitle);
    m_TempBuilder.Show();
}

void ExitPanel::OnClickOKButton() { engine::Application::Quit(); }

void ExitPanel::OnUIInit() {
    if (m_OkButton) m_OkButton->onClick.AddListener([this] { OnClickOKButton(); });
    if (m_CancelButton) m_CancelButton->onClick.AddListener([this] { CloseSelfPanel(); });
}

void ExitPanel::OnOpen() { EventSystem::S().Send(EngineEventID::OnNeedHideBanner); }
void ExitPanel::OnClose() { EventSystem::S().Send(EngineEventID::OnNeedShowBanner); }

void ExitPanel::OnPanelOpen(const UIArgs&) { OpenDependPanel(EngineUI::MaskPanel, -1, {}); }

// Back counts as cancel: it closes the dialog without quitting.
int ExitPanel::OnBackKeyDown() {
    CloseSelfPanel();
    return 3;
}

void ExitPanel::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    AbstractPanel::ReadProperties(props, ctx);
    uiprops::ReadRef(props, "okButton", ctx, m_OkButton);
    uiprops::ReadRef(props, "cancelButton", ctx, m_CancelButton);
}

void ExitPanel::RemapReferences(const engine::ReferenceMap& map) {
    uiprops::Remap(map, m_OkButton);
    uiprops::Remap(map, m_CancelButton);
}

}  // namespace vantor
