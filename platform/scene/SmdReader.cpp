/*
 * Parses SMD text in one forward pass into bones, frame poses and material-grouped triangles,
 * throwing LoadError at the first fault. Lines flow from LineReader through the parser's Split
 * into views of the text, which the block readers convert to numbers and store in one SmdFile.
 * Each block reader starts on its keyword line and consumes everything up to its own "end", so the
 * main loop always resumes between blocks. The nodes block has to come first, because poses and
 * vertices name bones by file id and those ids are resolved against the bone list. The text and
 * the file name must outlive the parse, while the returned SmdFile owns its data.
 */
#include "platform/scene/SmdReader.h"

#include "platform/scene/FormatSmd.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/ReaderFiles.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace scene {

namespace {

namespace f = formatsmd;

// A vertex line holds 10 values plus a (bone, weight) pair per link; a line longer than the
// largest legal one is refused before it is split any further.
constexpr std::size_t kMaxTokens = 10 + 2 * kMaxSmdBones;
// Source-style weights that fall short of 1 by more than this give the rest to the vertex's bone;
// less is the rounding of six-decimal files.
constexpr double kWeightSlack = 1e-4;

// CR and LF are absent because LineReader has already cut them off. Comparing plain characters
// keeps the locale out of it, and bytes above 0x7F simply count as text.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Text from the file, quoted and cut short, with anything unprintable shown as '?', so that a
// message stays readable whatever the file holds.
std::string Quote(std::string_view s) {
    constexpr std::size_t kShown = 40;
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    if (s.size() > kShown) out += "...";
    return out + "\"";
}

// from_chars takes no leading '+', so one is dropped first; "+-5" keeps its plus and is therefore
// refused. The whole token has to be consumed, so "12abc" and "1.0" fail, as does a number outside
// the range of int.
bool ParseInt(std::string_view s, int& value) {
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size();
}

// Works like ParseInt but also takes exponents, as in "1e-3", and uses '.' as the decimal point
// whatever the locale. from_chars accepts "inf" and "nan", which is why the isfinite test is
// needed to keep them out of positions and weights.
bool ParseFloat(std::string_view s, float& value) {
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    return error == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

// Lines ended by LF, CRLF or a lone CR (all three occur in SMD files), numbered from 1. Blank lines
// and lines starting with "//" (written by some exporters) are passed over.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    bool Next(std::string_view& line) {
        while (pos_ < text_.size()) {
            const std::size_t start = pos_;
            std::size_t end = start;
            while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
            pos_ = end;
            if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
            if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
            ++physical_;
            const std::string_view trimmed = Trim(text_.substr(start, end - start));
            if (trimmed.empty() || trimmed.starts_with("//")) continue;
            // Updated only for a line that is handed out, so an error raised at the end of the
            // text points at the last meaningful line and not at trailing blanks.
            number_ = physical_;
            line = trimmed;
            return true;
        }
        return false;
    }

    // The number of the line last returned (1 before the first).
    [[nodiscard]] std::size_t Number() const { return number_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t physical_ = 0;
    std::size_t number_ = 1;
};

// Holds the state of one parse and is good for a single Run, which moves the result out. It keeps
// a reference to the file name and views of the text, so neither may go away while it is in use.
class SmdParser {
public:
    SmdParser(std::string_view text, const std::string& fileName, SmdContent content)
        : lines_(text), fileName_(fileName), keepMesh_(content == SmdContent::MeshAndSkeleton) {}

    SmdFile Run() {
        if (!NextLine()) Fail("the file is empty (no \"version 1\" line)");
        ReadVersion();
        while (NextLine()) {
            const std::string_view keyword = tokens_[0];
            const bool known = keyword == f::kNodes || keyword == f::kSkeleton || keyword == f::kTriangles;
            // Checked before the token count, so that a stray data line is reported as an unknown
            // block and not as extra text after a keyword.
            if (!known) Fail("unknown block " + Quote(keyword));
            if (tokens_.size() != 1) Fail("unexpected text after " + Quote(keyword));
            if (keyword == f::kNodes) {
                ReadNodes();
            } else if (keyword == f::kSkeleton) {
                ReadSkeleton();
            } else {
                ReadTriangles();
            }
        }
        if (!haveNodes_) Fail("the file has no \"nodes\" block");
        if (!haveSkeleton_) Fail("the file has no \"skeleton\" block");
        // An animation file given as the mesh would load as an invisible body.
        if (keepMesh_ && file_.Mesh.Vertices.empty()) {
            throw LoadError(fileName_, "the mesh has no triangles (is it an animation file?)");
        }
        // file_ is a member, so a plain return would copy every frame and vertex; the move leaves
        // the parser spent.
        return std::move(file_);
    }

private:
    // Takes the line explicitly for faults that show up only after the reader has moved on, such
    // as an unknown parent or an incomplete first frame. Fail is for faults on the current line.
    [[noreturn]] void FailAt(std::size_t line, const std::string& what) const {
        throw LoadError(fileName_, "line " + std::to_string(line) + ": " + what);
    }
    [[noreturn]] void Fail(const std::string& what) const { FailAt(lines_.Number(), what); }

    // The next meaningful line, split into tokens_; false at the end of the file.
    bool NextLine() {
        if (!lines_.Next(line_)) return false;
        Split();
        return true;
    }

    // The next line inside a block that must still come; split unless `split` is false.
    void NextLineIn(std::string_view block, std::size_t openedOn, bool split = true) {
        if (!lines_.Next(line_)) {
            Fail("the file ends inside the " + Quote(block) + " block begun on line " + std::to_string(openedOn) +
                 " (no \"end\")");
        }
        // Without the split, tokens_ still holds the previous line's values, so a caller passing
        // false must look at line_ alone.
        if (split) Split();
    }

    // Splits line_ on blanks; a token in double quotes may hold blanks.
    void Split() {
        // The tokens are views into the text and are replaced by the next split, so whatever must
        // last is copied. For example, 0 "Bip01 L Arm" -1 gives three tokens, the middle one
        // without its quotes. A quote counts only at the start of a token; inside an unquoted one
        // it is an ordinary character.
        const std::string_view line = line_;
        tokens_.clear();
        std::size_t i = 0;
        while (i < line.size()) {
            if (IsSpace(line[i])) {
                ++i;
                continue;
            }
            if (tokens_.size() == kMaxTokens) Fail("too many values on one line");
            if (line[i] == '"') {
                const std::size_t close = line.find('"', i + 1);
                if (close == std::string_view::npos) Fail("a quoted name is not closed");
                tokens_.push_back(line.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                std::size_t end = i;
                while (end < line.size() && !IsSpace(line[end])) ++end;
                tokens_.push_back(line.substr(i, end - i));
                i = end;
            }
        }
    }

    // tokens_[0] exists after each split: LineReader hands out only non-empty trimmed lines, and
    // such a line yields at least one token, even if that is the empty name "".
    [[nodiscard]] bool AtEnd() const { return tokens_[0] == f::kEnd; }
    void CheckEndAlone() const {
        if (tokens_.size() != 1) Fail("unexpected text after \"end\"");
    }

    int Int(std::size_t token, const char* what) const {
        int value = 0;
        if (!ParseInt(tokens_[token], value)) Fail(std::string(what) + " " + Quote(tokens_[token]) + " is not a whole number");
        return value;
    }
    float Float(std::size_t token, const char* what) const {
        float value = 0.0f;
        if (!ParseFloat(tokens_[token], value)) Fail(std::string(what) + " " + Quote(tokens_[token]) + " is not a finite number");
        return value;
    }
    glm::vec3 Vec3(std::size_t first, const char* what) const {
        // The braces fix the evaluation order from left to right, so the first bad component is
        // the one reported.
        return {Float(first, what), Float(first + 1, what), Float(first + 2, what)};
    }

    void ReadVersion() {
        if (tokens_[0] != f::kVersion || tokens_.size() != 2) Fail("the file does not start with \"version 1\"");
        const int version = Int(1, "version");
        if (version != f::kVersionNumber) Fail("SMD version " + std::to_string(version) + " is not read (only version 1)");
    }

    void OpenBlock(bool& seen, const char* name) {
        if (seen) Fail("a second " + Quote(name) + " block");
        // Later blocks size their arrays by the bone count and look up bone ids, so they cannot be
        // read before the nodes. The skeleton and triangles blocks may come in either order.
        if (!haveNodes_ && std::string_view(name) != f::kNodes) Fail("the " + Quote(name) + " block comes before the \"nodes\" block");
        seen = true;
    }

    // The index of the bone with file id `id`, or -1.
    [[nodiscard]] int IndexOf(int id) const {
        // When the ids run 0, 1, 2 and so on, id and index are equal and a range check replaces
        // the hash lookup, which matters for a call made for each pose, vertex and link. Otherwise
        // the map decides: with ids 0, 5, 9 in file order, id 5 is index 1.
        if (sequentialIds_) return id >= 0 && static_cast<std::size_t>(id) < file_.Bones.size() ? id : -1;
        const auto found = indexOfId_.find(id);
        return found == indexOfId_.end() ? -1 : found->second;
    }

    // The bone index named by token `token`; fails naming `user` when the file has no such bone.
    int Bone(std::size_t token, const char* user) const {
        const int id = Int(token, "bone");
        const int index = IndexOf(id);
        if (index < 0) {
            const std::string count = std::to_string(file_.Bones.size());
            Fail(std::string(user) + " names bone " + std::to_string(id) +
                 (sequentialIds_ ? ", but the file has " + count + " bones"
                                 : ", which is not one of the file's " + count + " bones"));
        }
        return index;
    }

    void ReadNodes() {
        OpenBlock(haveNodes_, f::kNodes);
        const std::size_t opened = lines_.Number();
        // Parents are kept as file ids until the block ends, because a node may name a parent that
        // is listed after it.
        std::vector<int> parentIds;
        for (NextLineIn(f::kNodes, opened); !AtEnd(); NextLineIn(f::kNodes, opened)) {
            if (tokens_.size() != 3) Fail("a node line is: id \"name\" parent");
            if (file_.Bones.size() == kMaxSmdBones) Fail("more than " + std::to_string(kMaxSmdBones) + " bones");
            const int id = Int(0, "node id");
            if (id < 0) Fail("node id " + std::to_string(id) + " is negative");
            const int parent = Int(2, "parent id");
            if (parent < -1) Fail("parent id " + std::to_string(parent) + " is neither -1 nor a bone");
            const int index = static_cast<int>(file_.Bones.size());
            // The map is filled even while the ids are sequential: this is what catches
            // duplicates, and a later id may still break the sequence and make lookups depend on
            // it.
            if (!indexOfId_.emplace(id, index).second) Fail("node id " + std::to_string(id) + " is given twice");
            sequentialIds_ = sequentialIds_ && id == index;
            file_.Bones.push_back(SkeletonBone{std::string(tokens_[1]), -1});
            file_.BoneLines.push_back(lines_.Number());
            parentIds.push_back(parent);
        }
        CheckEndAlone();
        if (file_.Bones.empty()) Fail("the \"nodes\" block lists no bones");
        for (std::size_t i = 0; i < file_.Bones.size(); ++i) {
            if (parentIds[i] == -1) continue;
            const int parent = IndexOf(parentIds[i]);
            // The reader already stands on the "end" line here, so the error uses the line stored
            // with the bone.
            if (parent < 0) FailAt(file_.BoneLines[i], "parent " + std::to_string(parentIds[i]) + " is not a bone of the file");
            file_.Bones[i].Parent = parent;
        }
        const std::vector<std::uint16_t> order = ParentFirstOrder(file_.Bones);
        // Only the length of the order is used: one that leaves bones out means that the parent
        // links do not form a tree.
        if (order.size() != file_.Bones.size()) {
            const std::size_t bad = FirstBoneInCycle();
            FailAt(file_.BoneLines[bad], "bone " + Quote(file_.Bones[bad].Name) + " is its own ancestor (the parents form a cycle)");
        }
    }

    // Called only when the parents do not form a tree: some bone then lies on a cycle.
    [[nodiscard]] std::size_t FirstBoneInCycle() const {
        // Walks up from each bone and returns the first that meets itself again; n steps are
        // enough, since a cycle has at most n bones. A bone that merely hangs below a cycle is not
        // blamed: with parents 0→1, 1→2, 2→1, the walk from 0 never returns to 0, while the walk
        // from 1 goes 2, 1 and returns 1.
        const std::size_t n = file_.Bones.size();
        for (std::size_t i = 0; i < n; ++i) {
            int at = file_.Bones[i].Parent;
            for (std::size_t step = 0; step < n && at >= 0; ++step) {
                if (static_cast<std::size_t>(at) == i) return i;
                at = file_.Bones[static_cast<std::size_t>(at)].Parent;
            }
        }
        return 0;
    }

    void ReadSkeleton() {
        OpenBlock(haveSkeleton_, f::kSkeleton);
        const std::size_t opened = lines_.Number();
        // Never zero, since ReadNodes refuses an empty list and OpenBlock demands that block
        // first; the frame limit below divides by it.
        const std::size_t bones = file_.Bones.size();
        std::vector<bool> given(bones, false);
        long long lastTime = -1;
        std::size_t frameLine = 0;
        for (NextLineIn(f::kSkeleton, opened); !AtEnd(); NextLineIn(f::kSkeleton, opened)) {
            if (tokens_[0] == f::kTime) {
                if (tokens_.size() != 2) Fail("a frame line is: time N");
                const int time = Int(1, "frame number");
                if (time < 0) Fail("frame number " + std::to_string(time) + " is negative");
                if (time <= lastTime) {
                    Fail("frame number " + std::to_string(time) + " after " + std::to_string(lastTime) +
                         " (frame numbers must increase)");
                }
                // Has to run before the new frame is appended and before given is cleared, because
                // it recognises the first frame by a frame count of exactly 1.
                CloseFrame(given, frameLine);
                // A frame skipped by number repeats the one before it.
                const long long added = lastTime < 0 ? 1 : time - lastTime;
                // Tested before anything is allocated, so one line with a huge frame number cannot
                // fill the memory. After "time 0", a "time 3" adds three frames: 1 and 2 remain
                // copies of frame 0, and the poses that follow overwrite frame 3. The first frame
                // adds just one, whatever its number.
                if (static_cast<unsigned long long>(file_.FrameCount() + added) * bones > kMaxSmdBoneFrames) {
                    Fail("too many frames (at most " + std::to_string(kMaxSmdBoneFrames / bones) + " for " +
                         std::to_string(bones) + " bones)");
                }
                for (long long k = 0; k < added; ++k) {
                    if (file_.Frames.empty()) {
                        file_.Frames.resize(bones);
                    } else {
                        // Copy the previous frame: missing bones of a later frame keep their pose.
                        const std::size_t from = file_.Frames.size() - bones;
                        // Indexes are used because push_back may move the storage. from stays
                        // fixed while the vector grows, so exactly one frame is copied.
                        for (std::size_t b = 0; b < bones; ++b) file_.Frames.push_back(file_.Frames[from + b]);
                    }
                }
                std::fill(given.begin(), given.end(), false);
                lastTime = time;
                frameLine = lines_.Number();
                continue;
            }
            if (lastTime < 0) Fail("a bone pose comes before the first \"time\" line");
            if (tokens_.size() != 7) Fail("a bone pose line is: bone x y z rx ry rz");
            const int bone = Bone(0, "pose");
            if (given[static_cast<std::size_t>(bone)]) Fail("bone " + std::string(tokens_[0]) + " is given twice in one frame");
            given[static_cast<std::size_t>(bone)] = true;
            // The current frame is always the last block of bones entries, and the bone's index is
            // its place in that block.
            file_.Frames[file_.Frames.size() - bones + static_cast<std::size_t>(bone)] =
                BoneFromEuler(Vec3(1, "position"), Vec3(4, "rotation"));
        }
        CheckEndAlone();
        if (lastTime < 0) Fail("the \"skeleton\" block has no frames");
        CloseFrame(given, frameLine);
    }

    // The first frame of a file must pose every bone; later frames may leave some out.
    void CloseFrame(const std::vector<bool>& given, std::size_t frameLine) const {
        // With no frame yet there is nothing to check, and from the second frame on a missing bone
        // has its copied pose. A file with a single frame is checked by the call after the loop.
        if (file_.FrameCount() != 1) return;
        const auto missing = std::find(given.begin(), given.end(), false);
        if (missing == given.end()) return;
        const auto bone = static_cast<std::size_t>(missing - given.begin());
        FailAt(frameLine, "the first frame gives no pose for bone " + std::to_string(bone) + " " +
                              Quote(file_.Bones[bone].Name) + " (the first frame must pose every bone)");
    }

    void ReadTriangles() {
        OpenBlock(haveTriangles_, f::kTriangles);
        const std::size_t opened = lines_.Number();
        std::unordered_map<std::string, std::size_t> groupOf;
        // A material line is a name as written, blanks and quotes included: it is not split.
        for (NextLineIn(f::kTriangles, opened, false); line_ != f::kEnd; NextLineIn(f::kTriangles, opened, false)) {
            const std::string material(line_);
            std::array<SkinnedVertex, 3> corners;
            for (SkinnedVertex& v : corners) {
                NextLineIn(f::kTriangles, opened);
                // Tested before Vertex so that a triangle cut short is reported as such, and not
                // as a malformed vertex line.
                if (line_ == f::kEnd) Fail("the triangle of material " + Quote(material) + " has fewer than 3 corners");
                v = Vertex();
            }
            // Comes after all three corners are parsed, so their syntax and bone ids are checked
            // even when the mesh is not wanted.
            if (!keepMesh_) continue;
            if (file_.Mesh.Vertices.size() + 3 > kMaxSmdVertices) Fail("more than " + std::to_string(kMaxSmdVertices) + " vertices");
            // Maps the name to a position in FaceGroups, not to a pointer, since adding a group
            // may move the others. try_emplace leaves a known name's position as it is.
            auto [group, isNew] = groupOf.try_emplace(material, file_.Mesh.FaceGroups.size());
            if (isNew) file_.Mesh.FaceGroups.push_back(FaceGroup{material, {}});
            std::vector<std::uint32_t>& indices = file_.Mesh.FaceGroups[group->second].Indices;
            for (const SkinnedVertex& v : corners) {
                // Corners are not shared between triangles: each one becomes a new vertex, so the
                // second triangle of the file gets indices 3, 4, 5 whichever group it joins. The
                // vertex limit keeps the indices well inside 32 bits.
                indices.push_back(static_cast<std::uint32_t>(file_.Mesh.Vertices.size()));
                file_.Mesh.Vertices.push_back(v);
            }
        }
    }

    // bone x y z nx ny nz u v [links (bone weight)...]
    SkinnedVertex Vertex() {
        if (tokens_.size() < 9) Fail("a vertex line is: bone x y z nx ny nz u v [links bone weight ...]");
        SkinnedVertex v;
        const int bone = Bone(0, "vertex");
        v.Position = Vec3(1, "position");
        v.Normal = Vec3(4, "normal");
        v.TexCoord = {Float(7, "texture coordinate"), Float(8, "texture coordinate")};
        // Without a link list the vertex follows its own bone entirely; the default weights of
        // SkinnedVertex, 1 in the first slot, already say so.
        if (tokens_.size() == 9) {
            v.Bones[0] = static_cast<std::uint16_t>(bone);
            return v;
        }
        const int links = Int(9, "link count");
        // The sign is tested before the cast, which would turn a negative count into a huge one.
        // Two links need exactly 14 tokens. A count of 0 is accepted, and the vertex's bone then
        // receives the full weight below.
        if (links < 0 || tokens_.size() != 10 + 2 * static_cast<std::size_t>(links)) {
            Fail("the vertex gives link count " + std::string(tokens_[9]) + " but " + std::to_string(tokens_.size() - 10) +
                 " values after it (a bone and a weight per link)");
        }
        links_.clear();
        double sum = 0.0;  // in double: 256 huge weights must not add up to infinity
        for (int k = 0; k < links; ++k) {
            const std::size_t at = 10 + 2 * static_cast<std::size_t>(k);
            const int linked = Bone(at, "vertex link");
            const float weight = Float(at + 1, "weight");
            if (weight < 0.0f) Fail("weight " + std::string(tokens_[at + 1]) + " is negative");
            AddWeight(linked, weight);
            sum += weight;
        }
        // With bone 3 and links 5 at 0.5 and 7 at 0.2, bone 3 receives the remaining 0.3. A sum
        // above 1 needs nothing here, as SetWeights scales it down. Either way at least one link
        // with weight is left for SetWeights.
        if (sum < 1.0 - kWeightSlack) AddWeight(bone, 1.0 - sum);
        SetWeights(v);
        return v;
    }

    void AddWeight(int bone, double weight) {
        if (weight == 0.0) return;  // a link without weight binds nothing
        // Repeated bones are merged so that one bone cannot take two of the four slots. This also
        // joins the remainder to the vertex's bone when that bone is already linked.
        const auto same = std::find_if(links_.begin(), links_.end(), [&](const auto& l) { return l.first == bone; });
        if (same != links_.end()) {
            same->second += weight;
        } else {
            links_.emplace_back(bone, weight);
        }
    }

    // The strongest four links, normalised.
    void SetWeights(SkinnedVertex& v) {
        // The sort is stable, so links of equal weight keep their file order and the choice of the
        // last slot does not depend on the library.
        std::stable_sort(links_.begin(), links_.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        const std::size_t kept = std::min<std::size_t>(links_.size(), kMaxBonesPerVertex);
        double total = 0.0;
        // Sums the kept links only, so that the result adds up to 1 after weak links are dropped.
        // Weights 0.4, 0.3, 0.15, 0.1 and 0.05 lose the last; the total is 0.95 and the first
        // becomes about 0.421.
        for (std::size_t k = 0; k < kept; ++k) total += links_[k].second;
        v.Weights = glm::vec4(0.0f);
        for (std::size_t k = 0; k < kept; ++k) {
            v.Bones[static_cast<int>(k)] = static_cast<std::uint16_t>(links_[k].first);
            v.Weights[static_cast<int>(k)] = static_cast<float>(total > 0.0 ? links_[k].second / total : k == 0);
        }
    }

    LineReader lines_;
    const std::string& fileName_;
    const bool keepMesh_;
    std::string_view line_;
    std::vector<std::string_view> tokens_;
    // Scratch list of bone index and weight for the vertex being read, a member so that its memory
    // is reused from one vertex to the next.
    std::vector<std::pair<int, double>> links_;
    SmdFile file_;
    std::unordered_map<int, int> indexOfId_;
    // Stays true only while each node's id equals its position in the list; IndexOf and the
    // wording of Bone's error depend on it.
    bool sequentialIds_ = true;
    bool haveNodes_ = false;
    bool haveSkeleton_ = false;
    bool haveTriangles_ = false;
};

}  // namespace

SmdFile ReadSmd(std::string_view text, const std::string& fileName, SmdContent content) {
    return SmdParser(text, fileName, content).Run();
}

SmdFile ReadSmdFile(const std::string& fileName, SmdContent content) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(fileName, kMaxSmdFileBytes);
    // Only a view, so bytes must stay alive until ReadSmd returns. Bone and material names are
    // copied into strings, so the result does not refer to it afterwards.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return ReadingFile(fileName, [&] { return ReadSmd(text, fileName, content); });
}

}  // namespace scene
