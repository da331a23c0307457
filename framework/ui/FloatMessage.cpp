/*
 * Feeds short texts through a pool of reusable items: a request arrives from ShowOn or from the
 * panel's open arguments and either becomes an item at once or waits on m_MsgList until Update
 * releases it. Each shown item runs its own chain of tweens, whose last callback returns it to the
 * pool and lowers m_AnimItemCount. Update reads that counter together with the pending list to
 * decide when the panel closes. The pool and the template's text colour must exist before the
 * first item, so both OnUIInit and ShowMsg lead to InitFloatMessage, which does its work once.
 */
#include "framework/ui/FloatMessage.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/core/scene/GameObjectPool.h"
#include "framework/core/scene/MonoSingleton.h"
#include "framework/ui/UIMgr.h"
#include "framework/ui/UIProps.h"
#include "framework/ui/UIRoot.h"

namespace vantor {

void FloatMessageItem::SetFloatMsg(const FloatMsg* msg) {
    if (msg && m_Text) m_Text->set_text(msg->message());
}

void FloatMessageItem::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRef(props, "text", ctx, m_Text);
}

void FloatMessageItem::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_Text); }

// Copies the configured fields only. Pool, pending messages, counters and flags start fresh, so a
// copy runs InitFloatMessage for itself.
FloatMessagePanel::FloatMessagePanel(const FloatMessagePanel& o)
    : AbstractPanel(o),
      m_Template(o.m_Template),
      m_Root(o.m_Root),
      m_StartPos(o.m_StartPos),
      m_EndPos(o.m_EndPos),
      m_AnimTime(o.m_AnimTime),
      m_SendOffsetTime(o.m_SendOffsetTime) {}

int FloatMessagePanel::sortIndex() const { return UIRoot::FLOAT_PANEL_INDEX; }

void FloatMessagePanel::InitFloatMessage() {
    if (m_IsInit) return;
    m_MsgList.clear();
    m_ItemPool = GameObjectPoolMgr::S()->CreatePool(kPoolName, m_Template.get(), -1, kPrewarmCount,
                                                    &UIPoolStrategy::S());
    if (engine::GameObject* t = m_Template.get()) {
        t->SetActive(false);
        if (auto* text = t->GetComponentInChildren<engine::Text>(true)) m_InitColor = text->color();
    }
    m_IsInit = true;
}

bool FloatMessagePanel::CheckIsShowAble() const {
    // m_LastSendTime starts at -1000, so the first message passes at once. With a gap of 0.1 s and
    // a send at 10.00, a request at 10.05 waits and one at 10.11 passes.
    return engine::Time::realtimeSinceStartup() - m_LastSendTime > m_SendOffsetTime;
}

void FloatMessagePanel::PlayFloatMessage(const std::string& msg, engine::Vector3, engine::Vector3) {
    if (MonoSingleton::isApplicationQuit()) return;
    ShowMsg(FloatMsg(msg), true);
}

void FloatMessagePanel::ShowMsg(const FloatMsg& msgVo, bool check) {
    if (!m_IsInit) InitFloatMessage();
    if (check && !CheckIsShowAble()) {
        m_MsgList.push_back(msgVo);
        return;
    }
    engine::GameObject* item = m_ItemPool ? m_ItemPool->Allocate() : nullptr;
    if (!item) return;
    item->SetActive(true);
    ++m_AnimItemCount;
    if (auto* view = item->GetComponent<FloatMessageItem>()) view->SetFloatMsg(&msgVo);
    // The parent comes before the position, because localPosition is measured against the parent.
    item->transform()->SetParent(m_Root.get(), true);
    item->transform()->set_localPosition(m_StartPos);

    engine::Image* bg = item->GetComponentInChildren<engine::Image>(true);
    if (bg) engine::Tweens::Fade(static_cast<engine::IColorAccess*>(bg), 1.0f, kBackgroundFadeIn).SetTarget(bg);
    engine::Text* text = item->GetComponentInChildren<engine::Text>(true);
    // A reused item comes back with its text faded to alpha 0, so the template's colour is
    // restored before each run.
    if (text) text->set_color(m_InitColor);

    // The tweens finish later, when item, panel or pool may be gone, so the callbacks hold handles
    // and test each one again before use.
    engine::Ref<engine::GameObject> itemRef(item);
    engine::Ref<engine::Image> bgRef(bg);
    engine::Ref<engine::Text> textRef(text);
    std::weak_ptr<GameObjectPool> pool = m_ItemPool;
    engine::Ref<FloatMessagePanel> self(this);
    const float animTime = m_AnimTime;
    // With m_AnimTime at 1 the move takes 1 s and the text fade another 1 s, so the item counts as
    // on screen for about 2 s.
    engine::Tweens::LocalMove(item->transform(), m_EndPos, m_AnimTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([=] {
            if (engine::Image* b = bgRef.get())
                engine::Tweens::Fade(static_cast<engine::IColorAccess*>(b), 0.0f, animTime).SetTarget(b);
            auto done = [=] {
                if (auto p = pool.lock(); p && itemRef) p->Recycle(itemRef.get());
                if (FloatMessagePanel* s = self.get()) --s->m_AnimItemCount;
            };
            if (engine::Text* t = textRef.get()) {
                engine::Tweens::Fade(static_cast<engine::IColorAccess*>(t), 0.0f, animTime).SetTarget(t).OnComplete(done);
            } else {
                // Without a text there is no fade to wait for, so the item is recycled as soon as
                // the move ends.
                done();
            }
        });
    m_LastSendTime = engine::Time::realtimeSinceStartup();
}

void FloatMessagePanel::Update() {
    if (!m_IsOpen) return;
    if (!m_MsgList.empty() && CheckIsShowAble()) {
        FloatMsg msg = m_MsgList.back();
        m_MsgList.pop_back();
        // The gap has just been tested and the message popped, so the check is skipped here.
        ShowMsg(msg, false);
    } else if (m_MsgList.empty() && m_AnimItemCount == 0) {
        CloseSelfPanel();
    }
}

void FloatMessagePanel::OnPanelOpen(const UIArgs& args) {
    if (args.empty()) return;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so the two
    // accepted argument types can be tried in turn.
    if (const auto* text = std::any_cast<std::string>(&args[0])) PlayFloatMessage(*text);
    else if (const auto* ctext = std::any_cast<const char*>(&args[0]); ctext && *ctext) PlayFloatMessage(*ctext);
}

void FloatMessagePanel::BeforDestroy() {
    if (m_ItemPool) m_ItemPool->RemoveAllObject(true, false);
    m_ItemPool.reset();
    AbstractPanel::BeforDestroy();
}

void FloatMessagePanel::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    AbstractPanel::ReadProperties(props, ctx);
    uiprops::ReadRef(props, "template", ctx, m_Template);
    uiprops::ReadRef(props, "root", ctx, m_Root);
    uiprops::Read(props, "startPos", m_StartPos);
    uiprops::Read(props, "endPos", m_EndPos);
    uiprops::Read(props, "animTime", m_AnimTime);
    uiprops::Read(props, "sendOffsetTime", m_SendOffsetTime);
}

void FloatMessagePanel::RemapReferences(const engine::ReferenceMap& map) {
    uiprops::Remap(map, m_Template);
    uiprops::Remap(map, m_Root);
}

namespace {
void ShowOn(int uiID, const std::string& msg) {
    UIMgr* mgr = UIMgr::S();
    if (!mgr) return;
    if (auto* panel = dynamic_cast<FloatMessagePanel*>(mgr->FindPanel(uiID))) {
        panel->ShowMsg(msg);
        return;
    }
    // The text is captured by value because the callback may run after this call returns. The
    // argument list stays empty, so OnPanelOpen does not play the text a second time.
    mgr->OpenPanel(uiID, Run<AbstractPanel*>([msg](AbstractPanel* p) {
                       if (auto* panel = dynamic_cast<FloatMessagePanel*>(p)) panel->ShowMsg(msg);
                   }),
                   {});
}
}  // namespace

void FloatMessage::ShowMsg(const std::string& msg) { ShowOn(static_cast<int>(EngineUI::FloatMessagePanel), msg); }

void FloatMessage::ShowLightMsg(const std::string& msg) { ShowOn(static_cast<int>(EngineUI::LightMessagePanel), msg); }

}  // namespace vantor
