/*
 * Checks a binary search tree of shared pointers, ordered by score, in which an equal score goes
 * to the right. The tests build small trees by insertion and compare the element names from two
 * independent walks, the visitor and the iterator, both in ascending order. Removal tests also
 * look at the nodes, because parent links and node types must be updated along with the children.
 * Lookup goes by score but matches the element itself, so a score must not change while its
 * element is in the tree.
 */
#include "framework/core/collections/BinarySearchTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vantor {
namespace {

// The name tells elements with equal scores apart and plays no part in the ordering.
struct Item : IBinarySearchTreeElement {
    Item(float s, std::string n) : score(s), name(std::move(n)) {}
    float SortScore() const override { return score; }
    float score;
    std::string name;
};
using ItemPtr = std::shared_ptr<Item>;

// Makes inherited members callable from the tests, so they can check the shape of the tree and not
// just its order.
class Tree : public SCBinarySearchTree<ItemPtr> {
public:
    using SCBinarySearchTree::Find;
    using SCBinarySearchTree::GetMinNode;
    using SCBinarySearchTree::HeadNode;
};

std::vector<std::string> Visit(const Tree& tree) {
    std::vector<std::string> out;
    tree.Accept([&](const ItemPtr& i) { out.push_back(i->name); });
    return out;
}

// Same result as Visit but through the iterator, which keeps its own place in the tree; comparing
// both catches a link that only one of the walks follows.
std::vector<std::string> Iterate(Tree& tree) {
    std::vector<std::string> out;
    auto it = tree.Iterator();
    while (it->HasNext()) out.push_back(it->Next()->name);
    return out;
}

ItemPtr Make(float s, const char* n) { return std::make_shared<Item>(s, n); }

TEST(SCBinarySearchTreeTest, InOrderWithEqualScoresInInsertionOrder) {
    Tree tree;
    auto first3 = Make(3, "3a");
    // 5 becomes the root, 3a goes left and 8 right; 3b goes left at 5, then right at its equal 3a.
    tree.Insert(std::vector<ItemPtr>{Make(5, "5"), first3, Make(8, "8"), Make(3, "3b")});
    EXPECT_EQ(Visit(tree), (std::vector<std::string>{"3a", "3b", "5", "8"}));
    EXPECT_EQ(Iterate(tree), (std::vector<std::string>{"3a", "3b", "5", "8"}));
    // Equal score goes right of its equal.
    EXPECT_EQ(first3->name, tree.HeadNode()->LeftChild->Data()->name);
    EXPECT_EQ(tree.HeadNode()->LeftChild->RightChild->Data()->name, "3b");
}

TEST(SCBinarySearchTreeTest, EqualToRootBecomesRightChild) {
    Tree tree;
    tree.Insert(Make(5, "root"));
    tree.Insert(Make(5, "same"));
    EXPECT_EQ(tree.HeadNode()->RightChild->Data()->name, "same");
    EXPECT_EQ(tree.HeadNode()->RightChild->NodeType(), Tree::eNodeType::kRight);
}

TEST(SCBinarySearchTreeTest, RemoveCases) {
    // Tree:        50
    //          30       70
    //        20  40   60  80
    //                55
    struct Case {
        const char* remove;
        std::vector<std::string> inOrder;
        const char* root;
    };
    // Each row gives the element to remove, the names left in order and the expected root, which
    // changes only when 50 itself goes.
    const Case cases[] = {
        {"50", {"20", "30", "40", "55", "60", "70", "80"}, "70"},  // both children: right promoted
        {"20", {"30", "40", "50", "55", "60", "70", "80"}, "50"},  // leaf
        {"60", {"20", "30", "40", "50", "55", "70", "80"}, "50"},  // left child only
        {"30", {"20", "40", "50", "55", "60", "70", "80"}, "50"},  // both children below the root
    };
    for (const Case& c : cases) {
        Tree tree;
        std::vector<ItemPtr> items;
        // Insertion order decides the shape: 50 first makes it the root, and 55 last passes 50, 70
        // and 60 to end as the left child of 60.
        for (int v : {50, 30, 70, 20, 40, 60, 80, 55}) items.push_back(Make(float(v), std::to_string(v).c_str()));
        tree.Insert(items);
        // Remove needs the stored pointer, so the element is looked up by name here; a new item
        // with the same score would not match.
        for (const ItemPtr& i : items) {
            if (i->name == c.remove) tree.Remove(i);
        }
        EXPECT_EQ(Visit(tree), c.inOrder) << c.remove;
        EXPECT_EQ(Iterate(tree), c.inOrder) << c.remove;
        EXPECT_EQ(tree.HeadNode()->Data()->name, c.root) << c.remove;
        // After 70 is promoted it must lose its old parent link and its right-child type, or it
        // would still look like a node below the root.
        EXPECT_EQ(tree.HeadNode()->Parent(), nullptr);
        EXPECT_EQ(tree.HeadNode()->NodeType(), Tree::eNodeType::kRoot);
    }
}

TEST(SCBinarySearchTreeTest, RootRemovalHangsLeftSubtreeUnderLeftmostOfRight) {
    Tree tree;
    std::vector<ItemPtr> items;
    for (int v : {50, 30, 70, 60}) items.push_back(Make(float(v), std::to_string(v).c_str()));
    tree.Insert(items);
    // 70 takes the root's place. Its leftmost node is 60, and since 30 is smaller than everything
    // in that subtree, it can hang there as the left child without breaking the order.
    tree.Remove(items[0]);
    auto sixty = tree.HeadNode()->LeftChild;
    ASSERT_TRUE(sixty);
    EXPECT_EQ(sixty->Data()->name, "60");
    ASSERT_TRUE(sixty->LeftChild);
    EXPECT_EQ(sixty->LeftChild->Data()->name, "30");
    // The back link has to follow the move too, since 30 used to have 50 as its parent.
    EXPECT_EQ(sixty->LeftChild->Parent(), sixty.get());
    EXPECT_EQ(sixty->LeftChild->NodeType(), Tree::eNodeType::kLeft);
}

TEST(SCBinarySearchTreeTest, RemovingOnlyElementEmptiesTheTree) {
    Tree tree;
    auto only = Make(1, "only");
    tree.Insert(only);
    tree.Remove(only);
    // With the root gone, both walks must cope with a tree that has no head node.
    EXPECT_FALSE(tree.Iterator()->HasNext());
    int calls = 0;
    tree.Accept([&](const ItemPtr&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(SCBinarySearchTreeTest, RemoveMissingAndNull) {
    Tree tree;
    tree.Insert(Make(1, "a"));
    tree.Insert(Make(2, "b"));
    // The miss is reported on standard output and not through a return value, so the output is
    // captured around the call.
    testing::internal::CaptureStdout();
    tree.Remove(Make(1, "other"));  // same score, different element
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Not Find DeleteNode\n");
    testing::internal::CaptureStdout();
    // A null argument leaves the tree alone and, unlike a miss, prints nothing.
    tree.Remove(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(Visit(tree), (std::vector<std::string>{"a", "b"}));
}

TEST(SCBinarySearchTreeTest, InsertNullThrowsAndLeavesTree) {
    Tree tree;
    tree.Insert(Make(1, "a"));
    try {
        tree.Insert(nullptr);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "BinarySearchTree Not Support Insert Null Object");
    }
    EXPECT_EQ(Visit(tree), (std::vector<std::string>{"a"}));
}

TEST(SCBinarySearchTreeTest, FindAndMinNode) {
    Tree tree;
    auto a = Make(5, "a"), b = Make(7, "b");
    tree.Insert(a);
    tree.Insert(b);
    EXPECT_EQ(tree.Find(tree.HeadNode(), b)->Data(), b);
    EXPECT_EQ(tree.GetMinNode(tree.HeadNode()), tree.HeadNode());  // no left child
    // b still hangs to the right of 5, but with score 1 the search turns left at the root, finds
    // no node there and returns null.
    b->score = 1;  // a changed score may no longer be found
    EXPECT_EQ(tree.Find(tree.HeadNode(), b), nullptr);
}

}  // namespace
}  // namespace vantor
