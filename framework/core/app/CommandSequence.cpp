/*
 * Runs commands one after another or side by side, with each finish driving the next start through
 * listeners. Append and Join build a linked chain and put the sequence's own step handler on each
 * element. Start launches the first element, and every FinishCommand then comes back to OnStep,
 * which follows the finished element's next pointer until none is left. A group counts its
 * children down and reports as a single element.
 */
#include "framework/core/app/CommandSequence.h"

#include <typeinfo>

namespace vantor {

void CommandNode::FinishCommand() {
    if (m_OnCommandComplate) {
        // Held by copy: the listener may replace itself while it runs.
        CommandNodeEvent listener = m_OnCommandComplate;
        listener(*this);
    }
}

void CommandGroup::Add(std::shared_ptr<CommandNode> command) {
    if (command) m_GuideCommandList.push_back(std::move(command));
}

void CommandGroup::Start() {
    if (m_GuideCommandList.empty()) {
        FinishCommand();
        return;
    }
    // Set to the full size before any child starts: with three children, one that finishes inside
    // its own Start brings the count to 2, not to 0, so the group cannot finish early.
    m_ComplateCommandCount = static_cast<int>(m_GuideCommandList.size());
    // A copy, so that a child finishing inside Start cannot disturb the walk.
    const auto commands = m_GuideCommandList;
    for (const auto& command : commands) {
        command->SetCommandNodeEventListener([this](CommandNode& finished) { OnChildComplete(finished); });
        command->Start();
    }
}

void CommandGroup::OnChildComplete(CommandNode&) {
    if (--m_ComplateCommandCount == 0) FinishCommand();
}

CommandSequence& CommandSequence::Append(std::shared_ptr<CommandNode> command) {
    if (!command) return *this;
    if (m_CurrentCommand) {
        m_CurrentCommand->setNextCommand(command);
        // Remembered because a later Join may replace the new element with a group and must then
        // relink its predecessor.
        m_PreCommand = m_CurrentCommand;
    } else {
        m_FirstCommand = command;
    }
    m_CurrentCommand = command;
    m_CurrentCommand->SetCommandNodeEventListener(StepHandler());
    return *this;
}

CommandSequence& CommandSequence::Join(std::shared_ptr<CommandNode> command) {
    if (!command) return *this;
    const CommandNode* current = m_CurrentCommand.get();
    // The exact type is compared, so a nested sequence or a class derived from CommandGroup is
    // wrapped in a new group instead of being extended.
    if (current && typeid(*current) == typeid(CommandGroup)) {
        static_cast<CommandGroup&>(*m_CurrentCommand).Add(std::move(command));
        return *this;
    }
    auto group = std::make_shared<CommandGroup>();
    group->SetCommandNodeEventListener(StepHandler());
    if (m_CurrentCommand) {
        // The group takes over the current element's place in the chain: after Append(a),
        // Append(b), Join(c), a's next is the group holding b and c. m_PreCommand stays valid
        // because the position does not change.
        if (m_CurrentCommand == m_FirstCommand) {
            m_FirstCommand = group;
        } else if (m_PreCommand) {
            m_PreCommand->setNextCommand(group);
        }
        m_CurrentCommand->SetCommandNodeEventListener(nullptr);
        group->Add(m_CurrentCommand);
    } else {
        m_FirstCommand = group;
    }
    m_CurrentCommand = group;
    group->Add(std::move(command));
    return *this;
}

void CommandSequence::Start() {
    if (!m_FirstCommand) {
        FinishCommand();
        return;
    }
    m_RuntimeCurrentNode = m_FirstCommand;
    m_RuntimeCurrentNode->Start();
}

void CommandSequence::OnStep(CommandNode& finished) {
    std::shared_ptr<CommandNode> next = finished.nextCommand();
    if (!next) {
        FinishCommand();
        return;
    }
    // Stored before Start, since a command that finishes at once re-enters OnStep and moves this
    // pointer further on.
    m_RuntimeCurrentNode = next;
    next->Start();
}

}  // namespace vantor
