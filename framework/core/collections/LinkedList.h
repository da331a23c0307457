#pragma once
// A small collection family of the framework: a singly linked list with visitor and iterator
// access, and a stack on top of it. The binary search tree keeps the path of its in-order walk
// in an SCStack.
//
// Nodes are shared between the list and any iterator walking it, so an iterator stays valid
// (it keeps the node it stands on alive) even when the list is changed or destroyed meanwhile;
// it simply walks whatever chain is linked at that moment.
#include <functional>
#include <memory>
#include <utility>

namespace vantor {

// One-way iteration over a sequence: ask HasNext, then read Next.
template <class T>
class Iterator {
public:
    virtual ~Iterator() = default;
    virtual bool HasNext() const = 0;
    // Moves on and returns the element reached. Only call it after HasNext returned true.
    virtual T Next() = 0;
};

// Something that can hand out a fresh iterator over its elements.
template <class T>
class Iteratable {
public:
    virtual ~Iteratable() = default;
    virtual std::unique_ptr<vantor::Iterator<T>> Iterator() = 0;
};

template <class T>
class IListVisitor {
public:
    virtual ~IListVisitor() = default;
    virtual void Visit(T data) = 0;
};

template <class T>
using ListVisitorDelegate = std::function<void(T)>;

template <class T>
class ISCList {
public:
    virtual ~ISCList() = default;
    virtual void Accept(IListVisitor<T>& visitor) = 0;
    virtual void Accept(const ListVisitorDelegate<T>& visitor) = 0;
};

template <class T>
class ListNode {
public:
    using Ptr = std::shared_ptr<ListNode<T>>;

    const T& Data() const { return m_Data; }
    T& Data() { return m_Data; }
    void SetData(T data) { m_Data = std::move(data); }
    const Ptr& Next() const { return m_Next; }
    void SetNext(Ptr next) { m_Next = std::move(next); }

private:
    T m_Data{};
    Ptr m_Next;
};

// Singly linked list without count or tail pointer: tail operations walk from the head.
template <class T>
class SCLinkedList : public ISCList<T>, public Iteratable<T> {
public:
    using Node = ListNode<T>;
    using NodePtr = typename Node::Ptr;

    SCLinkedList() = default;
    SCLinkedList(const SCLinkedList&) = delete;
    SCLinkedList& operator=(const SCLinkedList&) = delete;
    ~SCLinkedList() override { ReleaseChain(std::move(m_HeadNode)); }

    void InsertHead(T data) {
        auto node = std::make_shared<Node>();
        node->SetData(std::move(data));
        node->SetNext(std::move(m_HeadNode));
        m_HeadNode = std::move(node);
    }

    void InsertTail(T data) {
        auto node = std::make_shared<Node>();
        node->SetData(std::move(data));
        NodePtr tail = TailNode();
        if (tail) {
            tail->SetNext(std::move(node));
        } else {
            m_HeadNode = std::move(node);
        }
    }

    void RemoveHead() {
        if (m_HeadNode) m_HeadNode = m_HeadNode->Next();
    }

    // An index of 0 or below removes the head. False on an empty list or when the list is
    // shorter than index + 1.
    bool RemoveAt(int index) {
        if (!m_HeadNode) return false;
        if (index <= 0) {
            RemoveHead();
            return true;
        }
        NodePtr previous = m_HeadNode;
        for (int i = 0; i < index - 1 && previous->Next(); ++i) previous = previous->Next();
        if (!previous->Next()) return false;
        previous->SetNext(previous->Next()->Next());
        return true;
    }

    // Unlinks the first node whose element equals data.
    bool Remove(const T& data) {
        NodePtr previous;
        for (NodePtr node = m_HeadNode; node; previous = node, node = node->Next()) {
            if (!(node->Data() == data)) continue;
            if (!previous) {
                m_HeadNode = node->Next();
            } else {
                previous->SetNext(node->Next());
            }
            return true;
        }
        return false;
    }

    // 0-based position of the first element equal to data, or -1.
    int Query(const T& data) const {
        int index = 0;
        for (NodePtr node = m_HeadNode; node; node = node->Next(), ++index) {
            if (node->Data() == data) return index;
        }
        return -1;
    }

    // The default value of T when the list is empty.
    T HeadData() const { return m_HeadNode ? m_HeadNode->Data() : T{}; }
    T TailData() const {
        NodePtr tail = TailNode();
        return tail ? tail->Data() : T{};
    }
    bool IsEmpty() const { return !m_HeadNode; }

    void Accept(IListVisitor<T>& visitor) override {
        auto it = Iterator();
        while (it->HasNext()) visitor.Visit(it->Next());
    }
    void Accept(const ListVisitorDelegate<T>& visitor) override {
        auto it = Iterator();
        while (it->HasNext()) {
            T data = it->Next();
            if (visitor) visitor(data);
        }
    }

    std::unique_ptr<vantor::Iterator<T>> Iterator() override {
        return std::make_unique<LinkedListIterator>(m_HeadNode);
    }

    class LinkedListIterator : public vantor::Iterator<T> {
    public:
        explicit LinkedListIterator(NodePtr head) : m_HeadNode(std::move(head)) {
            // The walk starts on a sentinel in front of the head.
            m_CurrentNode = std::make_shared<Node>();
            m_CurrentNode->SetNext(m_HeadNode);
        }
        bool HasNext() const override { return m_CurrentNode && m_CurrentNode->Next() != nullptr; }
        T Next() override {
            m_CurrentNode = m_CurrentNode->Next();
            return m_CurrentNode->Data();
        }

    private:
        NodePtr m_HeadNode;
        NodePtr m_CurrentNode;
    };

protected:
    const NodePtr& HeadNode() const { return m_HeadNode; }
    NodePtr TailNode() const {
        NodePtr node = m_HeadNode;
        while (node && node->Next()) node = node->Next();
        return node;
    }

private:
    // Unlinks the chain node by node so that a long list does not free itself recursively.
    static void ReleaseChain(NodePtr node) {
        while (node && node.use_count() == 1) {
            NodePtr next = node->Next();
            node->SetNext(nullptr);
            node = std::move(next);
        }
    }

    NodePtr m_HeadNode;
};

// Stack whose top is the head of a linked list made on the first Push.
template <class T>
class SCStack {
public:
    void Push(T data) {
        if (!m_List) m_List = std::make_unique<SCLinkedList<T>>();
        m_List->InsertHead(std::move(data));
    }
    // The default value of T when the stack is empty.
    T Pop() {
        if (IsEmpty()) return T{};
        T data = m_List->HeadData();
        m_List->RemoveHead();
        return data;
    }
    T Top() const { return IsEmpty() ? T{} : m_List->HeadData(); }
    bool IsEmpty() const { return !m_List || m_List->IsEmpty(); }

private:
    std::unique_ptr<SCLinkedList<T>> m_List;
};

}  // namespace vantor
