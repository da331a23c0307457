/*
 * Runs a stack of open actions on top of UIMgr. Opening hides the actions already there, pushes a
 * new one and shows it; closing pops the top and shows the one beneath. An action without a panel
 * requests one and receives it through a callback; while it holds the panel, Show and Hide only
 * switch its visibility flag.
 */
#include "framework/ui/PanelChain.h"

#include "framework/ui/AbstractPage.h"
#include "framework/ui/UIMgr.h"

namespace vantor {

PanelChain::OpenAction::OpenAction(int uiID, AbstractPanel* masterPanel) : m_MasterPanel(masterPanel), m_UIID(uiID) {}

void PanelChain::OpenAction::OnPanelOpen(AbstractPanel* panel) { m_Panel = panel; }

void PanelChain::OpenAction::Show() {
    if (!m_Panel) {
        std::weak_ptr<OpenAction*> self = m_Self;
        Run<AbstractPanel*> callback = [self](AbstractPanel* panel) {
            if (auto s = self.lock(); s && *s) (*s)->OnPanelOpen(panel);
        };
        if (!m_MasterPanel) UIMgr::S()->OpenPanel(m_UIID, callback, m_Args);
        else UIMgr::S()->OpenDependPanel(m_MasterPanel->GetParentPanelID(), m_UIID, callback, m_Args);
    }
    m_VisibleFlag = true;
    if (m_Panel) m_Panel->set_customVisibleFlag(true);
}

void PanelChain::OpenAction::Hide() {
    m_VisibleFlag = false;
    if (m_Panel) m_Panel->set_customVisibleFlag(false);
}

void PanelChain::OpenAction::Close() {
    if (!m_Panel) return;
    if (m_MasterPanel) UIMgr::S()->CloseDependPanel(m_MasterPanel->GetParentPanelID(), m_UIID);
    else UIMgr::S()->ClosePanel(m_Panel.get());
}

void PanelChain::OpenById(int uiID, AbstractPanel* masterPanel, const UIArgs& args) {
    if (!m_Stack) m_Stack = std::make_unique<std::vector<std::unique_ptr<OpenAction>>>();
    auto action = std::make_unique<OpenAction>(uiID, masterPanel);
    action->SetParam(args);
    for (auto& a : *m_Stack) a->Hide();
    m_Stack->push_back(std::move(action));
    m_Stack->back()->Show();
}

void PanelChain::CloseTopPanel() {
    if (!m_Stack || m_Stack->empty()) return;
    // Taken off the stack before Close, so that anything reacting to the close already finds the
    // lower action on top; the local pointer keeps this one alive meanwhile.
    std::unique_ptr<OpenAction> top = std::move(m_Stack->back());
    m_Stack->pop_back();
    top->Close();
    if (!m_Stack->empty()) m_Stack->back()->Show();
}

void PanelChain::CloseRootPanel() {
    if (m_RootPanel) UIMgr::S()->ClosePanel(m_RootPanel.get());
}

}  // namespace vantor
