// The occlusion test over the maze's walls and the view-volume test of skinned actors must never
// change a pixel: the same views drawn with them off and on (back faces skipped in every other view), over seeds, eye heights, pitches, eyes at
// tile and chunk edges, on terraces and in pits, and the dinosaur near and far. The meshes whose
// back faces are skipped must be closed and wound outwards.
#include "creatures/u_Dino.h"
#include "creatures/u_Hero.h"
#include "platform/app/GlWindow.h"
#include "platform/render/Viewer.h"
#include "platform/render/detail/Comparing.h"
#include "platform/render/detail/ClosedMesh.h"
#include "platform/render/detail/SolidBox.h"
#include "platform/scene/ProxyObject.h"
#include "terrain/u_Map.h"
#include "terrain/u_Tile.h"
#include "terrain/u_ModLib.h"
#include "tools/shot/GameView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct Eye {
    float X;
    float Z;
    float Heading;
    float Pitch;
    float Raise;  // above the tile the eye stands on
};

// The free tiles of the visible block around the hero's start: the highest, the lowest (a water
// pit where there is one) and two more, each with its centre, a tile edge and a chunk edge.
std::vector<Eye> EyesFor(const TMap& map, const glm::vec3& start) {
    const int r0 = static_cast<int>((start.x + 200) / 400);
    const int c0 = static_cast<int>((start.z + 200) / 400);
    const TTile* high = nullptr;
    const TTile* low = nullptr;
    const TTile* pit = nullptr;
    std::vector<const TTile*> others;
    for (int r = std::max(1, r0 - 4); r <= std::min(map.Rows - 1, r0 + 4); ++r) {
        for (int c = std::max(1, c0 - 4); c <= std::min(map.Cols - 1, c0 + 4); ++c) {
            const TTile* t = map.Tiles[r][c];
            if (!t->IsFree) continue;
            if (high == nullptr || t->Height > high->Height) high = t;
            if (low == nullptr || t->Height < low->Height) low = t;
            if (t->IsWater && pit == nullptr) pit = t;
            if ((r + 2 * c) % 7 == 0) others.push_back(t);
        }
    }
    std::vector<const TTile*> tiles{high, pit != nullptr ? pit : low};
    for (std::size_t i = 0; i < others.size() && i < 2; ++i) tiles.push_back(others[i]);
    std::vector<Eye> eyes;
    float heading = 17.0f;
    for (const TTile* t : tiles) {
        const float x = 400.0f * static_cast<float>(t->Row);
        const float z = 400.0f * static_cast<float>(t->Col);
        // Chunk edges fall at 1600 k - 200: the nearest one along X, if it is on this tile.
        const float chunkEdge = 1600.0f * std::round((x + 200.0f) / 1600.0f) - 200.0f;
        const float edgeX = std::abs(chunkEdge - x) <= 200.0f ? chunkEdge + 0.5f : x + 199.0f;
        for (const Eye& e : {Eye{x, z, heading, 0.0f, 0.0f}, Eye{edgeX, z, heading + 90.0f, -25.0f, 0.0f},
                             Eye{x, z - 199.0f, heading + 180.0f, 30.0f, 0.0f}, Eye{x, z, heading + 45.0f, -60.0f, 300.0f},
                             Eye{x + 150.0f, z + 150.0f, heading + 200.0f, 10.0f, 900.0f}}) {
            eyes.push_back(e);
        }
        heading += 71.0f;
    }
    return eyes;
}

class OcclusionCullingTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<app::GlWindow>(
            app::WindowOptions{.Title = "occlusion test", .Width = shot::kViewWidth, .Height = shot::kWindowHeight,
                               .Hidden = true, .Samples = 4});
        viewer_ = std::make_unique<render::Viewer>(*window_);
        viewer_->SetPacing(false);
    }

    // Bytes that differ between the frame drawn with the occlusion test off and on; counts what it
    // hid. Back faces are skipped in every other call.
    std::size_t DifferingBytes(const shot::GameView& game) {
        render::Renderer& renderer = viewer_->Renderer();
        renderer.BackFaceCulling = (calls_++ % 2) == 0;
        renderer.OcclusionCulling = false;
        const scene::Image all = Draw(game);
        renderer.OcclusionCulling = true;
        const scene::Image culled = Draw(game);
        hidden_ += renderer.HiddenInstances();
        backCulled_ += renderer.BackCulledMeshes();
        hiddenActors_ += renderer.HiddenActors();
        return Differing(all, culled);
    }

    scene::Image Draw(const shot::GameView& game) {
        viewer_->Render(game.Root());
        scene::Image frame = viewer_->Capture();
        viewer_->Swap();
        return frame;
    }

    // Bytes that differ by more than `levels`.
    static std::size_t Differing(const scene::Image& a, const scene::Image& b, int levels = 0) {
        std::size_t differing = a.Pixels.size() == b.Pixels.size() ? 0 : a.Pixels.size();
        for (std::size_t i = 0; i < a.Pixels.size() && i < b.Pixels.size(); ++i) {
            differing += std::abs(a.Pixels[i] - b.Pixels[i]) > levels ? 1 : 0;
        }
        return differing;
    }

    std::unique_ptr<app::GlWindow> window_;
    std::unique_ptr<render::Viewer> viewer_;
    std::size_t hidden_ = 0;
    std::size_t backCulled_ = 0;
    std::size_t hiddenActors_ = 0;
    int calls_ = 0;
};

TEST_F(OcclusionCullingTest, WallSolidBoxesLieInsideTheWallMeshes) {
    const shot::GameView game(1, GRALLOW_DATA_DIR);
    for (const std::size_t wall : {1u, 2u}) {
        ASSERT_TRUE(TileModels[wall]->SolidBox.has_value());
        EXPECT_TRUE(render::BoxInsideMesh(TileModels[wall]->MeshObjects, *TileModels[wall]->SolidBox)) << wall;
        // A box poking out through the top is refused.
        scene::Bounds taller = *TileModels[wall]->SolidBox;
        taller.Max.z = 70.0f;
        EXPECT_FALSE(render::BoxInsideMesh(TileModels[wall]->MeshObjects, taller)) << wall;
    }
    EXPECT_FALSE(TileModels[0]->SolidBox.has_value());
    EXPECT_FALSE(TileModels[3]->SolidBox.has_value());
    EXPECT_FALSE(MushModel->SolidBox.has_value());
}

// The meshes whose back faces are skipped must be closed (but for the skirts' open rim) and wound
// outwards; the water, whose back shows through its surface, is not closed.
TEST_F(OcclusionCullingTest, OpaqueGameMeshesAreClosedAndWoundOutwards) {
    const shot::GameView game(1, GRALLOW_DATA_DIR);
    for (const scene::FreeForm* mesh : {TileModels[0].get(), TileModels[1].get(), TileModels[2].get(), MushModel.get()}) {
        const render::Closure c = render::ClosureOf(mesh->MeshObjects);
        EXPECT_TRUE(c.Closed) << c.OpenEdges << " open edges";
        EXPECT_TRUE(c.Outward);
    }
    EXPECT_FALSE(render::ClosureOf(TileModels[3]->MeshObjects).Closed);
}

TEST_F(OcclusionCullingTest, CulledPicturesEqualUnculledOnesOverManyViews) {
    int views = 0;
    for (const std::uint32_t seed : {1u, 2u, 3u, 7u}) {
        shot::GameView game(seed, GRALLOW_DATA_DIR);
        game.SetUp(*viewer_);
        const glm::vec3 start = game.Hero().Position;
        for (const Eye& eye : EyesFor(game.Map(), start)) {
            game.PlaceHero(eye.X, eye.Z, eye.Heading, eye.Pitch);
            game.Hero().Position.y += eye.Raise;
            EXPECT_EQ(DifferingBytes(game), 0u) << "seed " << seed << " eye " << eye.X << " " << eye.Z << " heading "
                                                << eye.Heading << " pitch " << eye.Pitch << " raised " << eye.Raise;
            ++views;
        }
        // The dinosaur in view, near and far, and turned away from.
        for (const auto& [distance, heading] : {std::pair{500.0f, 270.0f}, {1500.0f, 90.0f}, {800.0f, 0.0f}}) {
            game.PlaceHeroFacingDino(distance, heading, 5.0f);
            EXPECT_EQ(DifferingBytes(game), 0u) << "seed " << seed << " dinosaur at " << distance;
            game.PlaceHeroFacingDino(distance, heading + 180.0f, 5.0f);
            EXPECT_EQ(DifferingBytes(game), 0u) << "seed " << seed << " dinosaur behind at " << distance;
            views += 2;
        }
    }
    EXPECT_GT(views, 60);
    // Something was hidden and back faces were skipped, or the comparison proves nothing.
    EXPECT_GT(hidden_, static_cast<std::size_t>(views));
    EXPECT_GT(backCulled_, static_cast<std::size_t>(views));
    EXPECT_GT(hiddenActors_, 4u);
}

// The clip under the lowest tile top leaves out only what the tops hide: over the same views, with
// the eye on every kind of tile, raised and pitched, and once under the clip (where it must be off),
// at most a few samples at the edges of triangles it splits may change (a dozen pixels in a view,
// along the water line of a pit whose sides it cuts). Inside a split triangle
// the colours are interpolated from other vertices, which may round a channel one level the other
// way; those are not counted.
TEST_F(OcclusionCullingTest, ClipUnderTheLowestTopHidesNothingThatShows) {
    render::Renderer& renderer = viewer_->Renderer();
    std::size_t views = 0;
    std::size_t changed = 0;  // bytes
    for (const std::uint32_t seed : {1u, 2u, 3u, 7u}) {
        shot::GameView game(seed, GRALLOW_DATA_DIR);
        game.SetUp(*viewer_);
        const std::optional<float> clip = renderer.ClipBelow;
        ASSERT_TRUE(clip.has_value());
        EXPECT_FLOAT_EQ(*clip, game.Map().LowestTop() - 1.0f);
        std::vector<Eye> eyes = EyesFor(game.Map(), game.Hero().Position);
        // The first eye again, lowered so far under the clip that the eye (77 over the feet) is too.
        eyes.push_back(eyes.front());
        float feet = 0.0f;
        ASSERT_TRUE(game.Map().FootprintHeight(game.Hero().Shape, feet, eyes.back().X, eyes.back().Z));
        eyes.back().Raise = *clip - 200.0f - feet;
        for (const Eye& eye : eyes) {
            // Where the hero can stand, at the height the game gives it: its footprint keeps the
            // eye off the sides of tiles that rise above the feet, so the near plane never cuts one.
            float feet = 0.0f;
            if (!game.Map().FootprintHeight(game.Hero().Shape, feet, eye.X, eye.Z)) continue;
            game.PlaceHero(eye.X, eye.Z, eye.Heading, eye.Pitch);
            game.Hero().Position.y = feet + eye.Raise;
            renderer.ClipBelow.reset();
            const scene::Image all = Draw(game);
            renderer.ClipBelow = clip;
            const scene::Image clipped = Draw(game);
            const std::size_t bytes = Differing(all, clipped, 1);
            EXPECT_LE(bytes, 48u) << "seed " << seed << " eye " << eye.X << " " << eye.Z << " heading " << eye.Heading
                                  << " pitch " << eye.Pitch << " raised " << eye.Raise;
            changed += bytes;
            ++views;
        }
    }
    EXPECT_GT(views, 50u);
    EXPECT_LE(changed, 160u);
}

// Where two walls of different heights meet, their corner edges lie on one line with their vertices
// at different heights, so the rasterizer may leave samples between the two edges; with both faces
// drawn a back face covers them. With the back faces skipped nothing may show through there but
// the walls themselves. The two walls are drawn alone, so that nothing stands behind them, with a
// magenta background, from the ground beside them looking along the row at grazing angles: no
// pixel may show background where both faces showed wall.
TEST_F(OcclusionCullingTest, NoBackgroundShowsThroughASeamBetweenWalls) {
    render::Renderer& renderer = viewer_->Renderer();
    // A pixel with one sample of background in four.
    const auto magenta = [](const std::uint8_t* p) { return (p[0] + p[2]) / 2 - p[1] > 40; };
    int seams = 0;
    int views = 0;
    int throughSeams = 0;
    std::size_t culledMeshes = 0;
    std::size_t changed = 0;  // bytes that skipping the back faces changed at all
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        shot::GameView game(seed, GRALLOW_DATA_DIR);
        game.SetUp(*viewer_);
        viewer_->Buffer.BackgroundColor = {1.0f, 0.0f, 1.0f, 1.0f};
        viewer_->Buffer.FogEnable = false;
        const TMap& map = game.Map();
        const auto wall = [&](int r, int c) { return !map.Tiles[r][c]->IsFree && r > 0 && c > 0 && r < map.Rows && c < map.Cols; };
        for (int r = 2; r < map.Rows && seams < 3 * static_cast<int>(seed); ++r) {
            for (int c = 1; c + 1 < map.Cols && seams < 3 * static_cast<int>(seed); ++c) {
                if (!wall(r, c) || !wall(r, c + 1) || !map.Tiles[r - 1][c]->IsFree || !map.Tiles[r - 1][c + 1]->IsFree) continue;
                if (std::abs(map.Tiles[r][c]->Height - map.Tiles[r][c + 1]->Height) < 4.0f) continue;
                ++seams;
                scene::DummyCube pair;
                for (const TTile* tile : {map.Tiles[r][c], map.Tiles[r][c + 1]}) {
                    auto& copy = pair.Add<scene::ProxyObject>();
                    copy.ProxyOptions = tile->ProxyOptions;
                    copy.MasterObject = tile->MasterObject;
                    copy.SetFrame(tile->Frame());
                    copy.Scale = tile->Scale;
                }
                const float faceX = 400.0f * static_cast<float>(r) - 200.0f;
                const float seamZ = 400.0f * static_cast<float>(c) + 200.0f;
                for (const float away : {30.0f, 60.0f, 150.0f}) {
                    for (const float back : {-300.0f, -120.0f, 120.0f, 300.0f}) {
                        const float x = faceX - away;
                        const float z = seamZ + back;
                        float feet = 0.0f;
                        if (!map.FootprintHeight(game.Hero().Shape, feet, x, z)) continue;
                        const float heading = glm::degrees(std::atan2(-away, back));
                        for (const float pitch : {-8.0f, 10.0f}) {
                            game.PlaceHero(x, z, heading, pitch);
                            game.Hero().Position.y = feet;
                            (void)Draw(game);  // the hero's camera placed in its tree
                            renderer.BackFaceCulling = false;
                            viewer_->Render(pair);
                            const scene::Image both = viewer_->Capture();
                            viewer_->Swap();
                            renderer.BackFaceCulling = true;
                            viewer_->Render(pair);
                            const scene::Image culled = viewer_->Capture();
                            viewer_->Swap();
                            culledMeshes += renderer.BackCulledMeshes();
                            changed += Differing(both, culled);
                            // Background where both faces showed a wall: seen through a seam.
                            int shown = 0;
                            for (std::size_t i = 0; i + 3 < both.Pixels.size(); i += 4) {
                                shown += magenta(&culled.Pixels[i]) && !magenta(&both.Pixels[i]) ? 1 : 0;
                            }
                            throughSeams += shown;
                            ++views;
                        }
                    }
                }
            }
        }
    }
    renderer.BackFaceCulling = true;
    EXPECT_EQ(throughSeams, 0);
    EXPECT_GE(seams, 8);
    EXPECT_GT(views, 60);
    EXPECT_GE(culledMeshes, static_cast<std::size_t>(views));  // the walls' backs were skipped
    EXPECT_GT(changed, 0u);  // and that made a difference somewhere
}

// The near-to-far order across meshes (for comparing) draws every opaque instance once, from its
// own matrix: a run pointed at the wrong instances would move or drop whole tiles. Only samples
// where two meshes meet at the same depth may go the other way.
TEST_F(OcclusionCullingTest, NearToFarAcrossMeshesDrawsTheSameInstances) {
    render::Renderer& renderer = viewer_->Renderer();
    std::size_t runs = 0;
    std::size_t meshes = 0;
    for (const std::uint32_t seed : {1u, 3u}) {
        shot::GameView game(seed, GRALLOW_DATA_DIR);
        game.SetUp(*viewer_);
        const glm::vec3 start = game.Hero().Position;
        for (const float heading : {0.0f, 90.0f, 180.0f, 270.0f}) {
            game.PlaceHero(start.x, start.z, heading, -10.0f);
            render::ComparingOf(renderer).InterleavedOrder = false;
            const scene::Image byMesh = Draw(game);
            meshes += renderer.OpaqueRuns();
            render::ComparingOf(renderer).InterleavedOrder = true;
            const scene::Image nearFirst = Draw(game);
            runs += renderer.OpaqueRuns();
            // A few samples of a handful of pixels (4 bytes each), never a tile's worth.
            EXPECT_LE(Differing(byMesh, nearFirst), 64u) << "seed " << seed << " heading " << heading;
        }
    }
    render::ComparingOf(renderer).InterleavedOrder = false;
    EXPECT_GT(runs, meshes);  // the instances of the meshes did interleave
}

}  // namespace
