/*
 * Turns a triangle soup into a Detour navigation mesh and answers path and snap queries over it.
 * build() runs the Recast stages in a fixed order (voxels, filters, compact field, regions,
 * contours, polygons, detail), packs the result into one block of bytes and gives it to a mesh
 * with a query on top. save() wraps an untouched copy of that block in a header, and load() makes
 * the mesh from such bytes without the Recast stages. Both build() and load() store the settings,
 * whose snapExtents snap() and findPath() use later.
 */
#include "platform/nav/NavMesh.h"

#include <Recast.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

namespace engine {

namespace {

// The default dtQueryFilter passes only polygons with at least one flag bit set; one left at 0 is
// skipped by the searches.
constexpr unsigned short kWalkableFlag = 1;
// Sizes of the stack buffers in findPath(). A route over more than 1024 polygons or 256 corners is
// reported as Failed, not cut short.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;

// Frees a Recast work buffer on every exit path of the build.
template <class T, void (*Free)(T*)>
struct RcPtr {
    T* p = nullptr;
    explicit RcPtr(T* v) : p(v) {}
    ~RcPtr() { if (p) Free(p); }
    RcPtr(const RcPtr&) = delete;
    RcPtr& operator=(const RcPtr&) = delete;
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
    explicit operator bool() const { return p != nullptr; }
};

void freeHeightfield(rcHeightfield* p) { rcFreeHeightField(p); }
void freeCompact(rcCompactHeightfield* p) { rcFreeCompactHeightfield(p); }
void freeContours(rcContourSet* p) { rcFreeContourSet(p); }
void freePolyMesh(rcPolyMesh* p) { rcFreePolyMesh(p); }
void freeDetail(rcPolyMeshDetail* p) { rcFreePolyMeshDetail(p); }

// Needs at least one vertex, which build() ensures by its checks beforehand. Obstacles do not
// count: they only take area away, so they need not widen the grid.
void bounds(const NavGeometry& g, Vec3& bmin, Vec3& bmax) {
    bmin = bmax = g.vertices.front();
    for (const Vec3& v : g.vertices) {
        bmin = glm::min(bmin, v);
        bmax = glm::max(bmax, v);
    }
}

// FNV-1a over the bytes of plain values.
class KeyHash {
public:
    template <class T>
    void add(const T& v) {
        unsigned char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        for (unsigned char c : b) h_ = (h_ ^ c) * 1099511628211ull;
    }
    void add(const Vec3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};

// The saved form: this header, then the mesh data as the mesh builder wrote it.
constexpr uint32_t kSavedMagic = 0x4d4e5644;  // "DVNM"
// Part of the key as well as of the header. Raise it when build() changes its result for equal
// input: the key covers only the input, so old saved meshes would otherwise still match.
constexpr uint32_t kSavedVersion = 1;
// Copied as raw memory, so field order, alignment and byte order belong to the format. With
// uint64_t aligned to 8, the 52 bytes of fields are padded to 56.
struct SavedHeader {
    uint32_t magic;
    uint32_t version;
    uint64_t key;
    int32_t polygons;
    int32_t vertices;
    float boundsMin[3];
    float boundsMax[3];
    uint32_t dataSize;
};

}  // namespace

std::optional<std::string> navSettingsProblem(const NavBuildSettings& s) {
    // Written as a negated comparison so that NaN, for which > is false, is refused too; isfinite
    // then catches infinity. Both cell sizes are divisors in build().
    if (!(s.cellSize > 0.f) || !std::isfinite(s.cellSize))
        return fmt::format("cellSize {} is not a positive size", s.cellSize);
    if (!(s.cellHeight > 0.f) || !std::isfinite(s.cellHeight))
        return fmt::format("cellHeight {} is not a positive size", s.cellHeight);
    // Below 0.9 cells the builder would sample with a distance of 0, which it does not survive.
    if (!(s.detailSampleDistance >= 0.9f) || !std::isfinite(s.detailSampleDistance))
        return fmt::format("detailSampleDistance {} is below 0.9 (in cells)", s.detailSampleDistance);
    return std::nullopt;
}

uint64_t navBuildKey(const NavGeometry& g, const NavBuildSettings& s) {
    KeyHash h;
    h.add(kSavedVersion);
    // Each list is preceded by its length, so values cannot slide from one list into the next.
    // Order counts: the same triangles listed differently give another key.
    h.add(g.vertices.size());
    for (const Vec3& v : g.vertices) h.add(v);
    h.add(g.indices.size());
    for (uint32_t i : g.indices) h.add(i);
    h.add(g.obstacles.size());
    for (const NavBox& b : g.obstacles) {
        h.add(b.min);
        h.add(b.max);
    }
    for (float f : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlopeDeg,
                    s.regionMinSize, s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance,
                    s.detailSampleMaxError})
        h.add(f);
    // These three leave the polygons as they are, but a mesh kept by Navigation::rescan() also
    // keeps its stored settings and its query. Without them in the key, a new snapExtents would
    // have no effect.
    h.add(s.snapExtents);
    h.add(s.maxGridCells);
    h.add(s.maxSearchNodes);
    return h.value();
}

std::string_view toString(NavBuildStatus s) {
    switch (s) {
        case NavBuildStatus::Ok: return "Ok";
        case NavBuildStatus::BadSettings: return "BadSettings";
        case NavBuildStatus::EmptyGeometry: return "EmptyGeometry";
        case NavBuildStatus::BadGeometry: return "BadGeometry";
        case NavBuildStatus::TooLarge: return "TooLarge";
        case NavBuildStatus::BuildFailed: return "BuildFailed";
        case NavBuildStatus::NoWalkableArea: return "NoWalkableArea";
    }
    return "?";
}

std::string_view toString(NavPathStatus s) {
    switch (s) {
        case NavPathStatus::Found: return "Found";
        case NavPathStatus::NoMesh: return "NoMesh";
        case NavPathStatus::StartOffMesh: return "StartOffMesh";
        case NavPathStatus::EndOffMesh: return "EndOffMesh";
        case NavPathStatus::Unreachable: return "Unreachable";
        case NavPathStatus::Failed: return "Failed";
    }
    return "?";
}

void NavMesh::MeshDeleter::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() { clear(); }

void NavMesh::clear() {
    query_.reset();  // the query points into the mesh: it goes first
    mesh_.reset();
    data_.clear();
    info_ = {};
}

NavBuildStatus NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& s) {
    // Dropped before any check, so each early return below leaves no mesh. The checks come before
    // the divisions by cell size and before bounds() reads the first vertex.
    clear();
    settings_ = s;
    if (navSettingsProblem(s)) return NavBuildStatus::BadSettings;
    if (!geometry.wellFormed()) return NavBuildStatus::BadGeometry;
    if (geometry.empty()) return NavBuildStatus::EmptyGeometry;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlopeDeg;
    // Clearance and radius round up and climb rounds down, so the voxel limits are not looser than
    // the settings. With the defaults, 2.0 / 0.2 gives 10 cells, 0.4 / 0.2 gives 2, and 0.5 / 0.3
    // = 1.67 gives 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings are side lengths in cells, while Recast wants areas: 8 becomes 64 cells, about
    // 5.8 m² at 0.3 m per cell.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;

    Vec3 bmin, bmax;
    bounds(geometry, bmin, bmax);
    bmax.y += s.agentHeight;  // room above the highest floor for the clearance test
    rcVcopy(cfg.bmin, &bmin.x);
    rcVcopy(cfg.bmax, &bmax.x);
    // Here height is the cell count along z, not upwards. Sizes are rounded: 100 m at 0.3 m gives
    // 333 cells, and less than half a cell gives 0, which ends as NoWalkableArea.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width > s.maxGridCells || cfg.height > s.maxGridCells) return NavBuildStatus::TooLarge;
    if (cfg.width <= 0 || cfg.height <= 0) return NavBuildStatus::NoWalkableArea;

    rcContext ctx(false);
    const int nv = static_cast<int>(geometry.vertices.size());
    const int nt = static_cast<int>(geometry.triangleCount());
    const float* verts = &geometry.vertices.front().x;
    std::vector<int> tris(geometry.indices.begin(), geometry.indices.end());

    RcPtr<rcHeightfield, freeHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return NavBuildStatus::BuildFailed;
    }
    // Every triangle starts as unwalkable, and only those facing up within the slope limit are
    // changed. The others are still rasterised, so walls and undersides block.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb)) {
        return NavBuildStatus::BuildFailed;
    }
    // The order matters: this filter can make a low blocking span walkable as a climbable step,
    // and the ledge filter must still be able to reject it beside a drop.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield, freeCompact> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return NavBuildStatus::BuildFailed;
    }
    // Obstacles are cut before the erosion so that the agent radius is kept from them too.
    for (const NavBox& b : geometry.obstacles) {
        Vec3 lo = b.min;
        lo.y -= s.agentMaxClimb;  // also catch the floor span a box stands on
        rcMarkBoxArea(&ctx, &lo.x, &b.max.x, RC_NULL_AREA, *chf);
    }
    // Each stage reads what the one before left in chf: the erosion shrinks the area, the distance
    // field measures what remains, and the regions grow from that field. The 0 is the border size,
    // not needed for a single tile.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return NavBuildStatus::BuildFailed;
    }

    RcPtr<rcContourSet, freeContours> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        return NavBuildStatus::BuildFailed;
    }
    RcPtr<rcPolyMesh, freePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return NavBuildStatus::BuildFailed;
    RcPtr<rcPolyMeshDetail, freeDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        return NavBuildStatus::BuildFailed;
    }
    // Tested before packing, because dtCreateNavMeshData fails without polygons and that would
    // come out as BuildFailed.
    if (pmesh->npolys == 0) return NavBuildStatus::NoWalkableArea;
    // rcBuildPolyMesh leaves the flags at 0, so without this loop no point could be snapped.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts of the same names in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return NavBuildStatus::BuildFailed;

    // The mesh links its polygons inside the data it is given: the bytes as built are kept for save().
    std::vector<uint8_t> pristine(data, data + dataSize);
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(data);
        return NavBuildStatus::BuildFailed;
    }
    // With DT_TILE_FREE_DATA the mesh owns `data` once init succeeds, not before.
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return NavBuildStatus::BuildFailed;
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), s.maxSearchNodes))) return NavBuildStatus::BuildFailed;

    // Members are set only after the last step that can fail, so ready() does not report a
    // half-made mesh.
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    data_ = std::move(pristine);
    info_.polygons = pmesh->npolys;
    info_.vertices = pmesh->nverts;
    info_.boundsMin = {pmesh->bmin[0], pmesh->bmin[1], pmesh->bmin[2]};
    info_.boundsMax = {pmesh->bmax[0], pmesh->bmax[1], pmesh->bmax[2]};
    return NavBuildStatus::Ok;
}

// Stores the key as given: it has to be the navBuildKey of the geometry and settings this mesh
// came from, since load() compares nothing else of them.
std::vector<uint8_t> NavMesh::save(uint64_t key) const {
    if (!ready() || data_.empty()) return {};
    SavedHeader h{};
    h.magic = kSavedMagic;
    h.version = kSavedVersion;
    h.key = key;
    h.polygons = info_.polygons;
    h.vertices = info_.vertices;
    std::memcpy(h.boundsMin, &info_.boundsMin.x, sizeof h.boundsMin);
    std::memcpy(h.boundsMax, &info_.boundsMax.x, sizeof h.boundsMax);
    h.dataSize = static_cast<uint32_t>(data_.size());
    std::vector<uint8_t> out(sizeof h + h.dataSize);
    std::memcpy(out.data(), &h, sizeof h);
    std::memcpy(out.data() + sizeof h, data_.data(), h.dataSize);
    return out;
}

// Checks and builds in locals first and touches the members only from clear() on, so the old mesh
// survives a failure. The header holds no settings; the key stands for them.
bool NavMesh::load(std::span<const uint8_t> bytes, uint64_t key, const NavBuildSettings& s) {
    SavedHeader h{};
    // The size test must come before the subtraction below, which would wrap around on shorter
    // input.
    if (navSettingsProblem(s) || bytes.size() < sizeof h) return false;
    std::memcpy(&h, bytes.data(), sizeof h);
    // The size must match exactly: a header announcing 1000 bytes is refused with 999 or 1001
    // behind it.
    if (h.magic != kSavedMagic || h.version != kSavedVersion || h.key != key || h.dataSize != bytes.size() - sizeof h)
        return false;
    // The mesh frees its data itself, with the library's allocator.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(h.dataSize), DT_ALLOC_PERM));
    if (!data) return false;
    std::memcpy(data, bytes.data() + sizeof h, h.dataSize);
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    // init checks the data's own header (magic and version) before it takes it.
    if (!mesh || dtStatusFailed(mesh->init(data, static_cast<int>(h.dataSize), DT_TILE_FREE_DATA))) {
        dtFree(data);
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), s.maxSearchNodes))) return false;
    clear();
    settings_ = s;
    // Taken from the input and not from data, which init has already linked; this way a loaded
    // mesh can be saved again.
    data_.assign(bytes.begin() + sizeof h, bytes.end());
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    info_.polygons = h.polygons;
    info_.vertices = h.vertices;
    info_.boundsMin = {h.boundsMin[0], h.boundsMin[1], h.boundsMin[2]};
    info_.boundsMax = {h.boundsMax[0], h.boundsMax[1], h.boundsMax[2]};
    return true;
}

bool NavMesh::snap(const Vec3& p, Vec3& onMesh) const {
    if (!query_) return false;
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &settings_.snapExtents.x, &filter, &ref, &onMesh.x))) {
        return false;
    }
    // The search succeeds with ref 0 when no polygon is in the box, so the status alone is not
    // enough; onMesh counts only on true.
    return ref != 0;
}

NavPathStatus NavMesh::findPath(const Vec3& start, const Vec3& end, std::vector<Vec3>& out) const {
    out.clear();
    if (!query_) return NavPathStatus::NoMesh;
    const auto finite = [](const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    if (!finite(start)) return NavPathStatus::StartOffMesh;
    if (!finite(end)) return NavPathStatus::EndOffMesh;

    dtQueryFilter filter;
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 startPt{0.f}, endPt{0.f};
    const float* ext = &settings_.snapExtents.x;
    // With the default half sizes the box reaches 2 m sideways and 4 m up and down. If both ends
    // are off the mesh, the start is reported.
    if (dtStatusFailed(query_->findNearestPoly(&start.x, ext, &filter, &startRef, &startPt.x)) || !startRef) {
        return NavPathStatus::StartOffMesh;
    }
    if (dtStatusFailed(query_->findNearestPoly(&end.x, ext, &filter, &endRef, &endPt.x)) || !endRef) {
        return NavPathStatus::EndOffMesh;
    }

    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    const dtStatus st = query_->findPath(startRef, endRef, &startPt.x, &endPt.x, &filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return NavPathStatus::Failed;
    // Detour also reports success for a corridor that only leads towards the end, so the last
    // polygon decides. A search that ran short of nodes but still reached endRef counts as a path.
    if (polys[npolys - 1] != endRef) {
        // A partial corridor: either the search gave up or the end is on an island.
        if (dtStatusDetail(st, DT_OUT_OF_NODES) || dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
            return NavPathStatus::Failed;
        }
        return NavPathStatus::Unreachable;
    }

    float corners[kMaxCorners * 3];
    int ncorners = 0;
    // Pulls the corridor tight into corner points; flags and polygon refs are not needed, hence
    // the nulls. A full buffer would mean a path that ends early.
    const dtStatus sst = query_->findStraightPath(&startPt.x, &endPt.x, polys, npolys, corners, nullptr, nullptr,
                                                  &ncorners, kMaxCorners);
    if (dtStatusFailed(sst) || ncorners == 0 || dtStatusDetail(sst, DT_BUFFER_TOO_SMALL)) {
        return NavPathStatus::Failed;
    }
    // The kept answer takes room for the longest path once (not a step at each new longest).
    if (out.capacity() < static_cast<size_t>(kMaxCorners)) out.reserve(static_cast<size_t>(kMaxCorners));
    for (int i = 0; i < ncorners; ++i) out.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    // Start and end on one spot collapse to a single corner; a follower wants a segment.
    if (out.size() == 1) out.push_back(out.front());
    return NavPathStatus::Found;
}

}  // namespace engine
