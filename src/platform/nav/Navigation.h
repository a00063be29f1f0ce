#pragma once
// The engine's path-finding service: one navigation mesh of the loaded map, rebuilt by a
// synchronous rescan, and path requests answered in a later frame.
//
// Requests: each belongs to a requester object. It is answered at the start of a frame
// after the one it was made in (frame start phase), in the order made, at most
// maxAnswersPerFrame per frame; the rest wait for the next frames. Every request that is
// still wanted is answered, a failed search with a failed PathResult (status not Found,
// no points). A new request of the same requester replaces its pending one, which is then
// never answered; so is a request whose requester is destroyed or deactivated before its
// answer (PathRequester cancels in its disable hook).
//
// Rescan: builds from the geometry given, or from the geometry source the game installed
// (the static, non-trigger colliders of the map). Pending requests are answered on the
// new mesh. A build costs a good part of a second, so the mesh is made once per geometry and
// settings (navBuildKey): a rescan of what the held mesh was made from keeps it, and a mesh the
// game's build baked for that key (the resource bakedMeshPath(key)) is loaded instead of built.
// Either way the mesh is the one a build would make, so paths do not change.
// Lifetime: a service of its Engine (Navigation::of installs it with its frame hook).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ObjectId.h"
#include "platform/nav/NavMesh.h"

namespace engine {

class Engine;
class GameObject;

// Where the mesh of the last successful rescan came from.
enum class NavMeshOrigin { None, Built, Kept, Baked };

struct PathResult {
    NavPathStatus status = NavPathStatus::Failed;
    Vec3 start{0.f};
    Vec3 end{0.f};
    std::vector<Vec3> points;  // at least two on Found, none otherwise
    bool found() const { return status == NavPathStatus::Found; }
};

// The result is valid during the call only: keep what is needed of it.
using PathCallback = std::function<void(const PathResult&)>;

class Navigation {
public:
    using GeometrySource = std::function<NavGeometry(Engine&)>;

    explicit Navigation(Engine& engine);
    static Navigation& of(Engine& engine);
    static Navigation& current();

    // Settings the builder cannot work with are refused (std::invalid_argument naming the
    // problem); the previous ones stay.
    void setBuildSettings(const NavBuildSettings& s);
    const NavBuildSettings& buildSettings() const { return settings_; }
    void setGeometrySource(GeometrySource source) { source_ = std::move(source); }

    NavBuildStatus rescan();  // from the geometry source; EmptyGeometry (logged) without one
    NavBuildStatus rescan(const NavGeometry& geometry);
    const NavMesh& mesh() const { return mesh_; }
    NavMeshOrigin meshOrigin() const { return origin_; }
    uint64_t meshKey() const { return meshKey_; }  // navBuildKey of the held mesh (0 without one)
    // The resource a baked mesh of that key is read from.
    static std::string bakedMeshPath(uint64_t key);

    // Returns a request number (never 0) that cancel() takes.
    uint64_t request(GameObject& requester, const Vec3& start, const Vec3& end, PathCallback callback);
    void cancel(GameObject& requester);
    bool pending(const GameObject& requester) const;
    size_t pendingCount() const { return queue_.size(); }

    int maxAnswersPerFrame = 32;

    // The frame hook's work; public for tools.
    void answerDue();

private:
    struct Request {
        uint64_t number;
        ObjectId requester;
        int64_t frame;
        Vec3 start;
        Vec3 end;
        PathCallback callback;
    };

    Engine& engine_;
    NavMesh mesh_;
    uint64_t meshKey_ = 0;
    NavMeshOrigin origin_ = NavMeshOrigin::None;
    NavBuildSettings settings_;
    GeometrySource source_;
    std::vector<Request> queue_;
    PathResult answer_;  // the answer handed to a callback (valid during the call only)
    uint64_t nextNumber_ = 0;
};

}  // namespace engine
