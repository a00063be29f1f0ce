#pragma once
// Placement of a GameObject: local position, rotation and scale relative to its parent.
// World values are computed through the parent chain on first read and kept until this transform
// or an ancestor changes (every change marks the subtree below it stale at once, so a teleport is
// seen by the very next reader). A kept value is the one the chain would compute, bit for bit.
//
// A service that keeps world poses of its own (the physics world) watches the transforms it
// reads: each change of a watched transform's local values, of its parent or of its object's
// layer is told to the watcher at once, so the service re-reads only what moved.

#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

class GameObject;

// Hears of the changes of the transforms that name it as their watcher (main thread, at the
// moment of the change: it must only take note). A change of an ancestor moves the object too;
// the watcher watches the ancestors of what it keeps.
class TransformWatcher {
public:
    virtual void placementChanged(GameObject& object) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;
    int childCount() const;
    Transform* child(int index) const;

    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        changed(kMoved);
    }
    const Quat& localRotation() const { return localRotation_; }
    // Turning to the rotation it has already changes nothing: nothing is made stale or told.
    void setLocalRotation(const Quat& q) {
        const Quat n = glm::normalize(q);
        if (n == localRotation_) return;
        localRotation_ = n;
        changed(kTurned);
    }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        changed(kScaled);
    }
    Vec3 localEulerAngles() const { return toEulerDegrees(localRotation_); }
    void setLocalEulerAngles(const Vec3& d) { setLocalRotation(fromEulerDegrees(d)); }

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return toEulerDegrees(rotation()); }
    void setEulerAngles(const Vec3& d) { setRotation(fromEulerDegrees(d)); }
    // World scale ignoring skew: the product of the scales up the chain.
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    void setForward(const Vec3& dir) { setRotation(lookRotation(dir)); }
    void lookAt(const Vec3& worldTarget, const Vec3& up = kUp) { setRotation(lookRotation(worldTarget - position(), up)); }
    void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
    void rotate(const Vec3& eulerDegrees) { setLocalRotation(localRotation_ * fromEulerDegrees(eulerDegrees)); }

    Mat4 localMatrix() const;
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    // Lifetime: whoever sets a watcher clears it (nullptr) before the watcher goes.
    TransformWatcher* watcher() const { return watcher_; }
    void setWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
    // Tells the watcher and forgets the kept world values of this transform and everything below
    // it; the setters call it, and the object for a new parent or layer.
    void changed() { changed(kAllStale); }
    // Forgets the kept world values here and below (the parent link changed without a move that
    // anyone watches, e.g. while the object is freed).
    void invalidateWorld() { invalidateWorld(kAllStale); }

private:
    const Mat4& inverseWorldMatrix() const;

    GameObject* owner_;
    TransformWatcher* watcher_ = nullptr;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};

    // Kept world values. A stale bit on a transform is stale on every transform below it, so
    // marking stops at a transform already stale in all of them.
    enum : uint8_t { kMatrixStale = 1, kRotationStale = 2, kScaleStale = 4, kInverseStale = 8, kAllStale = 15 };
    // What each kind of change makes stale here and below: a move leaves world rotations and
    // scales as they were, a turn the scales.
    static constexpr uint8_t kMoved = kMatrixStale | kInverseStale;
    static constexpr uint8_t kTurned = kMoved | kRotationStale;
    static constexpr uint8_t kScaled = kMoved | kScaleStale;
    void changed(uint8_t stale) {
        invalidateWorld(stale);
        if (watcher_) watcher_->placementChanged(*owner_);
    }
    void invalidateWorld(uint8_t stale);
    mutable uint8_t stale_ = kAllStale;
    mutable Mat4 worldMatrix_{1.f};
    mutable Mat4 inverseMatrix_{1.f};  // of worldMatrix_; all zero when it has none
    mutable Quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable Vec3 worldScale_{1.f};
};

}  // namespace engine
