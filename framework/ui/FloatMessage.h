#pragma once
// Floating messages (toasts): a line of text shows at a start position, glides to an end
// position, then fades out. The panel (EngineUI::FloatMessagePanel) sorts above every other
// panel, shows at most one new item per gap (0.1 s of real time), keeps the messages that
// arrive within a gap on a last-in, first-out stack, and closes itself once nothing is pending
// and nothing is on screen; the next message opens it again.
//
//     FloatMessage::S().ShowMsg("Copied");
//
// Template properties of FloatMessagePanel: "template" (the item object, which carries a
// FloatMessageItem and a text, optionally a background image), "root" (where shown items go),
// "startPos", "endPos", "animTime", "sendOffsetTime"; of FloatMessageItem: "text" (a Text).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/Text.h"
#include "framework/core/base/TSingleton.h"
#include "framework/ui/AbstractPage.h"

namespace vantor {

class GameObjectPool;

class FloatMsg {
public:
    explicit FloatMsg(std::string message) : m_Message(std::move(message)) {}
    const std::string& message() const { return m_Message; }

private:
    std::string m_Message;
};

class FloatMessageItem : public engine::MonoBehaviour {
    ENGINE_COMPONENT(FloatMessageItem)
public:
    FloatMessageItem() = default;
    FloatMessageItem(const FloatMessageItem&) = default;
    void SetFloatMsg(const FloatMsg* msg);
    engine::Text* text() const { return m_Text.get(); }
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Ref<engine::Text> m_Text;
};

class FloatMessagePanel : public AbstractPanel {
    ENGINE_COMPONENT(FloatMessagePanel)
public:
    static constexpr const char* kPoolName = "FloatMessagePool";
    static constexpr int kPrewarmCount = 5;
    static constexpr float kBackgroundFadeIn = 0.05f;

    FloatMessagePanel() = default;
    FloatMessagePanel(const FloatMessagePanel& o);

    void ShowMsg(const std::string& msg) { PlayFloatMessage(msg); }
    void PlayFloatMessage(const std::string& msg) { PlayFloatMessage(msg, {}, {}); }
    // The positions are not used: items move from the panel's start to its end position.
    void PlayFloatMessage(const std::string& msg, engine::Vector3 from, engine::Vector3 to);
    bool CheckIsShowAble() const;

    int animItemCount() const { return m_AnimItemCount; }
    size_t pendingCount() const { return m_MsgList.size(); }
    engine::Transform* itemRoot() const { return m_Root.get(); }

    int sortIndex() const override;
    void OnUIInit() override { InitFloatMessage(); }
    void OnOpen() override { m_IsOpen = true; }
    void OnClose() override { m_IsOpen = false; }
    void OnPanelOpen(const UIArgs& args) override;
    void BeforDestroy() override;
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Update() override;

private:
    void InitFloatMessage();
    void ShowMsg(const FloatMsg& msgVo, bool check);

    engine::Ref<engine::GameObject> m_Template;
    engine::Ref<engine::Transform> m_Root;
    engine::Vector3 m_StartPos{};
    engine::Vector3 m_EndPos{0, 200, 0};
    float m_AnimTime = 1.0f;
    float m_SendOffsetTime = 0.1f;
    std::vector<FloatMsg> m_MsgList;  // the back is the top of the stack
    std::shared_ptr<GameObjectPool> m_ItemPool;
    float m_LastSendTime = -1000.0f;
    int m_AnimItemCount = 0;
    bool m_IsOpen = false;
    bool m_IsInit = false;
    engine::Color m_InitColor = engine::Color::white();
};

// The front any code calls: plays the text on the open toast panel, or opens one for it.
class FloatMessage : public TSingleton<FloatMessage> {
public:
    void ShowMsg(const std::string& msg);
    // Against the light message panel, which the registry does not hold.
    void ShowLightMsg(const std::string& msg);
};

}  // namespace vantor
