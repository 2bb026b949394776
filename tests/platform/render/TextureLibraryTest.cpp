// Named textures painted by code: painted once when first asked for, repainted when redefined.
#include "platform/render/TextureLibrary.h"

#include <gtest/gtest.h>

using namespace wb;

TEST(TextureLibrary, PaintsANamedTextureOnceAndAgainWhenRedefined) {
    TextureLibrary textures;
    int painted = 0;
    textures.add("Blue_forma7", [&painted] {
        ++painted;
        return Image(4, 2, {0, 0, 1, 1});
    });
    const unsigned revision = textures.revision();
    EXPECT_EQ(painted, 0); // nothing is painted before it is needed
    const Image* image = textures.image("Blue_forma7");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 4);
    EXPECT_EQ(image->at(3, 1), (Color{0, 0, 1, 1}));
    EXPECT_EQ(textures.image("Blue_forma7"), image);
    EXPECT_EQ(painted, 1);

    textures.add("Blue_forma7", [] { return Image(2, 2, {1, 1, 0, 1}); });
    EXPECT_NE(textures.revision(), revision); // the renderer uploads it afresh
    EXPECT_EQ(textures.image("Blue_forma7")->at(0, 0), (Color{1, 1, 0, 1}));

    EXPECT_EQ(textures.image("Red_forma99"), nullptr);
    textures.add("broken", [] { return Image(); });
    EXPECT_EQ(textures.image("broken"), nullptr); // an empty picture is no texture
    EXPECT_EQ(textures.names(), (std::vector<std::string>{"Blue_forma7", "broken"}));
}

TEST(Image, PaintsClipsBlendsAndFlips) {
    Image img(3, 2, {0, 0, 0, 1});
    img.fillRect(-5, -5, 2, 1, {1, 0, 0, 1}); // clipped to the picture
    EXPECT_EQ(img.at(1, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(img.at(2, 0), (Color{0, 0, 0, 1}));
    img.set(7, 7, {1, 1, 1, 1}); // outside: nothing
    EXPECT_EQ(img.at(7, 7), (Color{0, 0, 0, 0}));
    img.blend(2, 1, {1, 1, 1, 0.5f});
    EXPECT_NEAR(img.at(2, 1).r, 0.5f, 0.01f);
    img.flipVertically();
    EXPECT_EQ(img.at(0, 1), (Color{1, 0, 0, 1}));
    EXPECT_NEAR(img.at(2, 0).r, 0.5f, 0.01f);
}
