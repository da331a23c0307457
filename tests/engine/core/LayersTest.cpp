/*
 * Checks the static table of layer names in both directions, with unknown names, unnamed or
 * out-of-range numbers, and names that are set and cleared at run time.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"

using engine::LayerMask;

TEST(LayerMaskTest, NamesAndLayersMapBothWays) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    for (const char* unknown : {"ui", "", "Hidden"}) EXPECT_EQ(LayerMask::NameToLayer(unknown), -1) << unknown;
    for (int noName : {3, 31, 32, -1}) EXPECT_EQ(LayerMask::LayerToName(noName), "") << noName;

    ASSERT_TRUE(LayerMask::SetLayerName(10, "Hidden"));
    EXPECT_EQ(LayerMask::NameToLayer("Hidden"), 10);
    EXPECT_EQ(LayerMask::LayerToName(10), "Hidden");
    ASSERT_TRUE(LayerMask::SetLayerName(12, "Hidden"));
    EXPECT_EQ(LayerMask::NameToLayer("Hidden"), 10) << "the lowest layer of a name";
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Beyond"));
    EXPECT_FALSE(LayerMask::SetLayerName(-1, "Before"));
    EXPECT_EQ(LayerMask::NameToLayer("Beyond"), -1);

    // These names would outlive the test, as no fixture resets the table. Afterwards the lookup
    // finds neither layer 10 nor layer 12.
    LayerMask::SetLayerName(10, "");
    LayerMask::SetLayerName(12, "");
    EXPECT_EQ(LayerMask::NameToLayer("Hidden"), -1);
}
