#pragma once
// A small navigation stack of panels: opening a panel in the chain hides the panel below it,
// closing the top panel shows the previous one again.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/UIDefine.h"

namespace vantor {

class AbstractPanel;

class PanelChain {
public:
    // One panel of the chain; with a master panel it opens as a dependant of that panel's root.
    class OpenAction {
    public:
        OpenAction(int uiID, AbstractPanel* masterPanel);
        void SetParam(UIArgs args) { m_Args = std::move(args); }
        void Show();
        void Hide();
        void Close();
        void OnPanelOpen(AbstractPanel* panel);
        AbstractPanel* panel() const { return m_Panel.get(); }
        bool visibleFlag() const { return m_VisibleFlag; }
        int uiID() const { return m_UIID; }

    private:
        engine::Ref<AbstractPanel> m_Panel;
        engine::Ref<AbstractPanel> m_MasterPanel;
        int m_UIID;
        bool m_VisibleFlag = true;
        UIArgs m_Args;
        // Lets a late open callback find out that its action is gone.
        std::shared_ptr<OpenAction*> m_Self = std::make_shared<OpenAction*>(this);

    public:
        ~OpenAction() { *m_Self = nullptr; }
        OpenAction(const OpenAction&) = delete;
        OpenAction& operator=(const OpenAction&) = delete;
    };

    template <class E>
    void Open(E uiID, AbstractPanel* masterPanel, const UIArgs& args) {
        OpenById(ToUIID(uiID), masterPanel, args);
    }
    void CloseTopPanel();
    void CloseRootPanel();
    int panelCount() const { return m_Stack ? static_cast<int>(m_Stack->size()) : 0; }
    AbstractPanel* rootPanel() const { return m_RootPanel.get(); }
    void set_rootPanel(AbstractPanel* p) { m_RootPanel = p; }
    OpenAction* topAction() const { return m_Stack && !m_Stack->empty() ? m_Stack->back().get() : nullptr; }

private:
    void OpenById(int uiID, AbstractPanel* masterPanel, const UIArgs& args);

    std::unique_ptr<std::vector<std::unique_ptr<OpenAction>>> m_Stack;
    engine::Ref<AbstractPanel> m_RootPanel;
};

}  // namespace vantor
