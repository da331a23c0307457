// The theme manager as the cards' skin source.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/meta/ThemeMgr.h"

namespace gin {
namespace {

TEST(ThemeMgrTest, IsTheCardsSkinSourceWhileItLives) {
    engine::Engine::ResetForTests();
    // The path comes from a static function and needs no manager yet.
    EXPECT_EQ(ThemeMgr::GetCardBackPath(3), "GinRummy/Cards/ThemesIcon/card_back/3/back");
    ThemeMgr* themes = ThemeMgr::S();
    ASSERT_TRUE(themes);
    // Creating the manager is enough to make it the current skin source; nothing here registers
    // it.
    EXPECT_EQ(ICardSkinSource::Current(), themes);
    themes->m_CurCardBackSkinId = 2;
    EXPECT_EQ(ICardSkinSource::Current()->CurCardBackSkinId(), 2);
    EXPECT_EQ(ICardSkinSource::Current()->CardBackPath(2), "GinRummy/Cards/ThemesIcon/card_back/2/back");
    // The immediate form destroys the object within the call, so the source must be cleared
    // without a frame in between.
    engine::Object::DestroyImmediate(themes->gameObject());
    EXPECT_EQ(ICardSkinSource::Current(), nullptr);
    engine::Engine::ResetForTests();
}

}  // namespace
}  // namespace gin
