// The head mesh: a skull with a flat palate and a lower jaw with a flat mouth floor, which meet
// along the mouth line when the jaw is shut; teeth along both lips, eyes under brow ridges.
#include "tools/datagen/DinoBody.h"

#include "tools/datagen/DinoSkeleton.h"
#include "tools/datagen/DinoTextures.h"
#include "tools/datagen/LoftMesh.h"

#include <cmath>
#include <numbers>

namespace datagen::dino {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kVPerUnit = 1.0f / kSkinUnitsPerV;
constexpr float kLipDrop = 2.5f;  // the upper lip hangs this far below the mouth line, over the jaw
constexpr int kArcColumns = 15;
constexpr int kFlatColumns = 5;
constexpr int kStepsPerKey = 3;

// Along the head (y, from the back of the skull to the snout), with the height of the mouth line.
float MouthZ(float y) { return 95.0f + (y + 95.0f) * (3.0f / 52.0f); }

// y, the skull's height above the mouth line and half width; the first and last rows close it.
using SkullKey = std::array<float, 3>;
const std::vector<SkullKey>& SkullKeys() {
    static const std::vector<SkullKey> keys{
        {-88.0f, 0.0f, 0.0f},    {-91.0f, 19.0f, 10.0f},  {-96.0f, 25.0f, 13.5f}, {-103.0f, 26.0f, 14.0f},
        {-111.0f, 23.5f, 13.0f}, {-121.0f, 18.0f, 10.8f}, {-132.0f, 14.0f, 9.2f}, {-141.0f, 11.0f, 7.8f},
        {-146.0f, 7.5f, 6.0f},   {-148.5f, 0.0f, 0.0f},
    };
    return keys;
}
// y, the jaw's depth below the mouth line and half width.
const std::vector<SkullKey>& JawKeys() {
    static const std::vector<SkullKey> keys{
        {-89.0f, 0.0f, 0.0f},    {-92.0f, 10.0f, 10.8f}, {-99.0f, 14.0f, 12.4f}, {-110.0f, 13.0f, 11.4f},
        {-122.0f, 10.5f, 9.5f},  {-134.0f, 8.5f, 7.9f},  {-142.0f, 7.0f, 6.7f},  {-146.0f, 5.5f, 5.2f},
        {-148.0f, 0.0f, 0.0f},
    };
    return keys;
}

struct Section {
    float Y, Height, HalfWidth;
};

std::vector<Section> Sections(const std::vector<SkullKey>& keys) {
    std::vector<Section> out;
    const int rows = static_cast<int>(keys.size() - 1) * kStepsPerKey + 1;
    for (int r = 0; r < rows; ++r) {
        const SkullKey k = loft::CatmullRom(keys, static_cast<float>(r) / kStepsPerKey);
        out.push_back({k[0], std::max(k[1], 0.0f), std::max(k[2], 0.0f)});
    }
    return out;
}

// The texture row of a head section: the skin runs on from the neck.
float SkinV(float y) { return 0.72f + (-88.0f - y) * kVPerUnit; }

const glm::vec3 kSide(1.0f, 0.0f, 0.0f), kUp(0.0f, 0.0f, 1.0f);  // the head runs along -y

// Points across a flat mouth surface from `from` to `to`, mapped into the mouth's texture box.
void FlatRow(const glm::vec3& from, const glm::vec3& to, float along, std::vector<glm::vec3>& points,
             std::vector<glm::vec2>& uv) {
    for (int k = 0; k < kFlatColumns; ++k) {
        const float s = static_cast<float>(k) / (kFlatColumns - 1);
        points.push_back(glm::mix(from, to, s));
        uv.push_back(kMouth.At(0.5f + (glm::mix(from.x, to.x, s) / 28.0f), along));
    }
}

// Where a section's skin runs, as angles of loft::Ellipse about the mouth line.
struct Arc {
    float First, Last;
};

// One jaw: skin on the arc of every section, closed across by a flat mouth surface from the arc's
// last point back to its first, all on `bone`.
void AddJawHalf(const std::vector<SkullKey>& keys, Arc (*arcOf)(const Section&), float vShift, int bone,
                std::vector<smd::Triangle>& out) {
    const std::vector<Section> sections = Sections(keys);
    loft::Grid skin(kArcColumns, false), mouth(kFlatColumns, false);
    for (std::size_t r = 0; r < sections.size(); ++r) {
        const Section& s = sections[r];
        const Arc arc = arcOf(s);
        const std::vector<glm::vec3> points = loft::Ellipse(glm::vec3(0.0f, s.Y, MouthZ(s.Y)), kSide, kUp, s.HalfWidth,
                                                            s.Height, arc.First, arc.Last, kArcColumns);
        std::vector<glm::vec2> uv;
        for (int k = 0; k < kArcColumns; ++k) {
            const float theta = glm::mix(arc.First, arc.Last, static_cast<float>(k) / (kArcColumns - 1));
            uv.emplace_back(SkinU(loft::AcrossOf(theta)), SkinV(s.Y) + vShift);
        }
        skin.AddRing(points, uv, bone);

        std::vector<glm::vec3> flat;
        std::vector<glm::vec2> flatUv;
        FlatRow(points.back(), points.front(), static_cast<float>(r) / static_cast<float>(sections.size() - 1), flat, flatUv);
        mouth.AddRing(flat, flatUv, bone);
    }
    skin.Emit(kSkin, out);
    mouth.Emit(kDetail, out);
}

// The skull: from the left lip over the top to the right lip, the lips hanging a little below the
// mouth line; the palate closes it.
Arc SkullArc(const Section& s) {
    const float drop = std::min(kLipDrop, 0.2f * s.Height);
    const float lip = s.Height > 0.0f ? std::acos(drop / s.Height) : 0.5f * kPi;
    return {lip, 2.0f * kPi - lip};
}

// The lower jaw: from the right lip under the chin to the left lip; the mouth floor closes it.
Arc LowerJawArc(const Section&) { return {-0.5f * kPi, 0.5f * kPi}; }

// The section of `keys` at `y` (between the first and last key).
Section SectionAt(const std::vector<SkullKey>& keys, float y) {
    const std::vector<Section> sections = Sections(keys);
    for (std::size_t r = 1; r < sections.size(); ++r) {
        if (sections[r].Y <= y) {
            const Section& a = sections[r - 1];
            const Section& b = sections[r];
            const float f = (y - a.Y) / (b.Y - a.Y);
            return {y, glm::mix(a.Height, b.Height, f), glm::mix(a.HalfWidth, b.HalfWidth, f)};
        }
    }
    return sections.back();
}

void AddTooth(const glm::vec3& root, float radius, const glm::vec3& tip, int bone, std::vector<smd::Triangle>& out) {
    loft::EmitSpike(root, radius, tip, 4, bone, kDetail, kIvory.At(0.5f, 0.1f), kIvory.At(0.5f, 0.95f), out);
}

void AddTeeth(std::vector<smd::Triangle>& out) {
    constexpr int kUpper = 10, kLower = 9;
    for (const float sign : {1.0f, -1.0f}) {
        for (int k = 0; k < kUpper; ++k) {
            const float f = static_cast<float>(k) / (kUpper - 1);
            const float y = -100.0f - 44.0f * f;
            const Section s = SectionAt(SkullKeys(), y);
            const float length = 3.5f + 2.5f * std::sin(kPi * (0.3f + 0.6f * f));
            const float x = sign * (s.HalfWidth * std::sin(std::acos(kLipDrop / s.Height)) - 1.2f);
            const glm::vec3 root(x, y, MouthZ(y) - kLipDrop + 0.6f);
            AddTooth(root, 1.3f - 0.4f * f, root + glm::vec3(0.0f, -0.6f, -length), kHead, out);
        }
        for (int k = 0; k < kLower; ++k) {
            const float f = static_cast<float>(k) / (kLower - 1);
            const float y = -103.0f - 38.0f * f;
            const Section s = SectionAt(JawKeys(), y);
            const glm::vec3 root(sign * (s.HalfWidth - 1.6f), y, MouthZ(y) - 0.6f);
            AddTooth(root, 1.1f - 0.3f * f, root + glm::vec3(0.0f, -0.4f, 3.5f), kJaw, out);
        }
    }
}

// An eye: a flattened ball half sunk into the skull, mapped flat from the side onto the eye's box.
void AddEye(float sign, std::vector<smd::Triangle>& out) {
    constexpr float kY = -105.0f, kAbove = 14.5f, kRadius = 3.0f, kDepth = 1.8f;
    constexpr int kRows = 6, kColumns = 12;
    const Section s = SectionAt(SkullKeys(), kY);
    const float surface = s.HalfWidth * std::sqrt(1.0f - (kAbove / s.Height) * (kAbove / s.Height));
    const glm::vec3 centre(sign * (surface - 0.6f), kY, MouthZ(kY) + kAbove);
    // Rings across the outward axis; seen from outside, the ring's side axis and up make it outward.
    const glm::vec3 outward(sign, 0.0f, 0.0f);
    const glm::vec3 side(0.0f, 0.0f, 1.0f), up = glm::cross(outward, side);
    const float lastTheta = 2.0f * kPi * (kColumns - 1) / kColumns;
    loft::Grid grid(kColumns, true);
    for (int r = 0; r <= kRows; ++r) {
        const float phi = kPi * static_cast<float>(r) / kRows;  // 0 deep inside, pi the outer pole
        const glm::vec3 ringCentre = centre - std::cos(phi) * kDepth * outward;
        const std::vector<glm::vec3> points =
            loft::Ellipse(ringCentre, side, up, kRadius * std::sin(phi), kRadius * std::sin(phi), 0.0f, lastTheta, kColumns);
        std::vector<glm::vec2> uv;
        for (const glm::vec3& p : points) {
            uv.push_back(kEye.At(0.5f + (p.y - centre.y) / (2.0f * kRadius), 0.5f + (p.z - centre.z) / (2.0f * kRadius)));
        }
        grid.AddRing(points, uv, kHead);
    }
    grid.Emit(kDetail, out);

    // A brow ridge shading the eye, a hint of the hunter's horns.
    loft::Capsule brow;
    brow.Start = centre + glm::vec3(-sign * 1.5f, 5.0f, 3.2f);
    brow.End = centre + glm::vec3(-sign * 0.8f, -4.0f, 3.6f);
    brow.SideHint = glm::vec3(1.0f, 0.0f, 0.0f);
    brow.StartRadii = {2.6f, 2.4f};
    brow.EndRadii = {2.0f, 1.8f};
    brow.Bone = kHead;
    brow.Rows = 3;
    brow.Columns = 8;
    brow.StartV = SkinV(kY);
    brow.VPerUnit = kVPerUnit;
    brow.AcrossU = kSkinAcrossU;
    loft::EmitCapsule(brow, kSkin, out);
}

}  // namespace

std::vector<smd::Triangle> BuildHeadTriangles() {
    std::vector<smd::Triangle> out;
    AddJawHalf(SkullKeys(), SkullArc, 0.0f, kHead, out);
    AddJawHalf(JawKeys(), LowerJawArc, 0.05f, kJaw, out);
    AddTeeth(out);
    AddEye(1.0f, out);
    AddEye(-1.0f, out);
    return out;
}

}  // namespace datagen::dino
