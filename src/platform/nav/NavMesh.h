#pragma once
// A navigation mesh built from a NavGeometry and the path queries over it.
// One single-tile mesh per map: the arena is small (about 100 m across), so the whole
// map is voxelised at once and a rebuild replaces the previous mesh in one call.
// Lifetime: owns its mesh and query object; a rebuild frees the old ones first.
// Not copyable; main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavGeometry.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

struct NavBuildSettings {
    float cellSize = 0.3f;          // horizontal voxel size, metres
    float cellHeight = 0.2f;        // vertical voxel size, metres
    float agentHeight = 2.0f;       // clearance a character needs above the floor
    float agentRadius = 0.5f;       // walkable area keeps this far from walls
    float agentMaxClimb = 0.4f;     // steps up to this height are walkable
    float agentMaxSlopeDeg = 45.f;  // steeper surfaces are not
    float regionMinSize = 8.f;      // islands smaller than this (cells², side) are dropped
    float regionMergeSize = 20.f;
    float edgeMaxLength = 12.f;
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6.f;
    float detailSampleMaxError = 1.f;
    // A query end or start point is snapped onto the mesh within this box (half sizes).
    Vec3 snapExtents{2.f, 4.f, 2.f};
    // Bounds of the work: larger grids are refused instead of stalling the frame.
    int maxGridCells = 2048;        // per side
    int maxSearchNodes = 4096;
};

// Why the mesh builder cannot work with these settings (a cell size that is not positive, a
// detail sample distance it would turn into 0 and crash on), or nullopt when it can.
std::optional<std::string> navSettingsProblem(const NavBuildSettings& s);

// Identifies one build: the same geometry with the same settings gives the same mesh, so a mesh
// made once (earlier in the run, or baked by the build) stands for any later build of that key.
uint64_t navBuildKey(const NavGeometry& geometry, const NavBuildSettings& settings);

enum class NavBuildStatus {
    Ok,
    BadSettings,     // settings the builder cannot work with (navSettingsProblem)
    EmptyGeometry,   // no triangle: nothing to walk on
    BadGeometry,     // an index out of range, a partial triangle or a NaN vertex
    TooLarge,        // grid wider than maxGridCells
    BuildFailed,     // the voxeliser or the mesh packer gave up (out of memory, too many vertices)
    NoWalkableArea,  // the build worked but nothing is walkable
};

enum class NavPathStatus {
    Found,
    NoMesh,       // no successful rescan yet
    StartOffMesh, // no walkable polygon within snapExtents of the start
    EndOffMesh,   // likewise for the end
    Unreachable,  // the end lies on a part of the mesh that the start cannot reach
    Failed,       // the search ran out of nodes or path length
};

std::string_view toString(NavBuildStatus s);
std::string_view toString(NavPathStatus s);

struct NavMeshInfo {
    int polygons = 0;
    int vertices = 0;
    Vec3 boundsMin{0.f};
    Vec3 boundsMax{0.f};
};

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Synchronous. On any failure the previous mesh is dropped as well: a failed rescan
    // after a map change must not leave paths routed through the old map.
    NavBuildStatus build(const NavGeometry& geometry, const NavBuildSettings& settings = {});
    void clear();
    // The built mesh as bytes (nothing without one), tagged with the key of its build; load()
    // takes them back only for the same key and settings, else it leaves the mesh as it was
    // and returns false.
    std::vector<uint8_t> save(uint64_t key) const;
    bool load(std::span<const uint8_t> bytes, uint64_t key, const NavBuildSettings& settings);
    bool ready() const { return query_ != nullptr; }
    const NavMeshInfo& info() const { return info_; }
    const NavBuildSettings& settings() const { return settings_; }

    // A corner path from the start (snapped onto the mesh) to the end (snapped). On Found
    // `out` holds at least two points, first the start and last the end; otherwise it is
    // emptied. A path that only gets near the end counts as Unreachable, never as Found.
    NavPathStatus findPath(const Vec3& start, const Vec3& end, std::vector<Vec3>& out) const;

    // The nearest point on the mesh within snapExtents, or false.
    bool snap(const Vec3& p, Vec3& onMesh) const;

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* m) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const;
    };
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    NavBuildSettings settings_;
    NavMeshInfo info_;
    std::vector<uint8_t> data_;  // the mesh data as built, before the mesh linked it
};

}  // namespace engine
