#pragma once
// Unbalanced binary search tree ordered by a float score that each element reports itself.
// Elements with equal scores go right, so an in-order walk yields ascending scores and equal
// scores in insertion order. The score is read afresh whenever it is needed: an element whose
// score changed after insertion may no longer be found.
//
// T is a pointer-like handle (raw pointer or shared_ptr) to an IBinarySearchTreeElement; elements
// are compared by identity (==). Nodes are shared with iterators, so an iterator stays valid
// while the tree changes.
#include <iostream>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/core/collections/LinkedList.h"

namespace vantor {

class IBinarySearchTreeElement {
public:
    virtual ~IBinarySearchTreeElement() = default;
    virtual float SortScore() const = 0;
};

template <class T>
class SCBinarySearchTree : public Iteratable<T> {
public:
    enum class eNodeType { kLeft = 0, kRight = 1, kRoot = 2 };

    class Node {
    public:
        using Ptr = std::shared_ptr<Node>;
        explicit Node(T data) : m_Data(std::move(data)) {}

        Ptr LeftChild;
        Ptr RightChild;

        Node* Parent() const { return m_Parent; }
        eNodeType NodeType() const { return m_NodeType; }
        const T& Data() const { return m_Data; }
        float SortScore() const { return m_Data->SortScore(); }
        bool IsLeaf() const { return !LeftChild && !RightChild; }
        void SetParent(Node* parent, eNodeType nodeType) {
            m_Parent = parent;
            m_NodeType = nodeType;
        }

    private:
        Node* m_Parent = nullptr;  // the tree owns nodes downwards only
        eNodeType m_NodeType = eNodeType::kLeft;
        T m_Data;
    };
    using NodePtr = typename Node::Ptr;
    using DataVisitor = std::function<void(T)>;

    SCBinarySearchTree() = default;
    SCBinarySearchTree(const SCBinarySearchTree&) = delete;
    SCBinarySearchTree& operator=(const SCBinarySearchTree&) = delete;
    ~SCBinarySearchTree() override { ReleaseAll(std::move(m_HeadNode)); }

    // Throws std::invalid_argument for a null element; the tree is left unchanged then.
    void Insert(T data) {
        if (!data) throw std::invalid_argument("BinarySearchTree Not Support Insert Null Object");
        auto node = std::make_shared<Node>(std::move(data));
        if (!m_HeadNode) {
            node->SetParent(nullptr, eNodeType::kRoot);
            m_HeadNode = std::move(node);
            return;
        }
        const float score = node->SortScore();
        Node* at = m_HeadNode.get();
        while (true) {
            NodePtr& slot = score < at->SortScore() ? at->LeftChild : at->RightChild;
            if (!slot) {
                node->SetParent(at, &slot == &at->LeftChild ? eNodeType::kLeft : eNodeType::kRight);
                slot = std::move(node);
                return;
            }
            at = slot.get();
        }
    }

    // Inserts in array order; stops at the first null element, which throws as above.
    void Insert(const std::vector<T>& dataArray) {
        for (const T& data : dataArray) Insert(data);
    }

    // A null element does nothing; an element that is not in the tree prints
    // "Not Find DeleteNode" to standard output and changes nothing.
    void Remove(const T& data) {
        if (!data) return;
        NodePtr node = Find(m_HeadNode, data);
        if (!node) {
            std::cout << "Not Find DeleteNode" << std::endl;
            return;
        }
        if (node->LeftChild && !node->RightChild) {
            TakePlace(*node, node->LeftChild);
        } else if (node->IsLeaf()) {
            TakePlace(*node, nullptr);
        } else {
            NodePtr promoted = node->RightChild;
            TakePlace(*node, promoted);
            if (node->LeftChild) {
                NodePtr leftmost = GetMinNode(promoted);
                leftmost->LeftChild = node->LeftChild;
                leftmost->LeftChild->SetParent(leftmost.get(), eNodeType::kLeft);
            }
        }
    }

    // Calls the visitor once per element, in ascending score order.
    void Accept(const DataVisitor& visitor) const {
        if (!m_HeadNode) return;
        SCStack<NodePtr> stack;
        NodePtr current = m_HeadNode;
        while (true) {
            for (; current; current = current->LeftChild) stack.Push(current);
            if (stack.IsEmpty()) return;
            NodePtr node = stack.Pop();
            if (visitor) visitor(node->Data());
            current = node->RightChild;
        }
    }

    std::unique_ptr<vantor::Iterator<T>> Iterator() override {
        return std::make_unique<BinarySearchTreeIterator>(m_HeadNode);
    }

    class BinarySearchTreeIterator : public vantor::Iterator<T> {
    public:
        explicit BinarySearchTreeIterator(NodePtr head) : m_HeadNode(head), m_Current(std::move(head)) {}
        bool HasNext() const override { return m_Current || !m_Stack.IsEmpty(); }
        T Next() override {
            for (; m_Current; m_Current = m_Current->LeftChild) m_Stack.Push(m_Current);
            if (m_Stack.IsEmpty()) return T{};
            NodePtr node = m_Stack.Pop();
            m_Current = node->RightChild;
            return node->Data();
        }

    private:
        NodePtr m_HeadNode;
        NodePtr m_Current;
        SCStack<NodePtr> m_Stack;
    };

protected:
    const NodePtr& HeadNode() const { return m_HeadNode; }

    // The node under head holding the element (compared by identity), or null.
    NodePtr Find(NodePtr head, const T& data) const {
        if (!data) return nullptr;
        const float score = data->SortScore();
        while (head) {
            if (data == head->Data()) return head;
            head = score < head->SortScore() ? head->LeftChild : head->RightChild;
        }
        return nullptr;
    }

    // The leftmost node under head; head itself when it has no left child.
    NodePtr GetMinNode(NodePtr head) const {
        while (head && head->LeftChild) head = head->LeftChild;
        return head;
    }

private:
    // Puts `replacement` (may be null) into the slot that `node` occupies.
    void TakePlace(Node& node, NodePtr replacement) {
        Node* parent = node.Parent();
        const eNodeType type = node.NodeType();
        if (replacement) replacement->SetParent(type == eNodeType::kRoot ? nullptr : parent, type);
        if (type == eNodeType::kRoot || !parent) {
            m_HeadNode = std::move(replacement);
        } else if (type == eNodeType::kLeft) {
            parent->LeftChild = std::move(replacement);
        } else {
            parent->RightChild = std::move(replacement);
        }
    }

    // Frees the nodes without recursion, so that a tree built in ascending order (a chain)
    // does not exhaust the stack. Nodes an iterator still holds are left to it.
    static void ReleaseAll(NodePtr root) {
        std::vector<NodePtr> pending;
        if (root) pending.push_back(std::move(root));
        while (!pending.empty()) {
            NodePtr node = std::move(pending.back());
            pending.pop_back();
            if (node.use_count() != 1) continue;
            if (node->LeftChild) pending.push_back(std::move(node->LeftChild));
            if (node->RightChild) pending.push_back(std::move(node->RightChild));
        }
    }

    NodePtr m_HeadNode;
};

}  // namespace vantor
