#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return owner_->childCount(); }

Transform* Transform::child(int index) const {
    GameObject* c = owner_->child(index);
    return c ? &c->transform() : nullptr;
}

Mat4 Transform::localMatrix() const {
    Mat4 m = glm::translate(Mat4(1.f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    m = glm::scale(m, localScale_);
    return m;
}

void Transform::invalidateWorld(uint8_t stale) {
    if ((stale_ & stale) == stale) return;  // the same is stale everywhere below already
    stale_ |= stale;
    for (GameObject* child : owner_->children()) child->transform().invalidateWorld(stale);
}

Mat4 Transform::localToWorldMatrix() const {
    if (stale_ & kMatrixStale) {
        Transform* p = parent();
        worldMatrix_ = p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
        stale_ &= uint8_t(~kMatrixStale);
    }
    return worldMatrix_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// The inverse of the world matrix, kept like the matrix (an object's children ask for it at
// every move); all zero for a matrix without an inverse (a zero scale).
const Mat4& Transform::inverseWorldMatrix() const {
    if (stale_ & kInverseStale) {
        const Mat4 m = localToWorldMatrix();
        inverseMatrix_ = glm::abs(glm::determinant(m)) < 1e-12f ? Mat4(0.f) : glm::inverse(m);
        stale_ &= uint8_t(~kInverseStale);
    }
    return inverseMatrix_;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vec3& world) {
    Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
    changed(kMoved);
}

Quat Transform::rotation() const {
    if (stale_ & kRotationStale) {
        Transform* p = parent();
        worldRotation_ = p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
        stale_ &= uint8_t(~kRotationStale);
    }
    return worldRotation_;
}

void Transform::setRotation(const Quat& world) {
    Transform* p = parent();
    const Quat local = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    if (local == localRotation_) return;  // as setLocalRotation: no change, nothing stale
    localRotation_ = local;
    changed(kTurned);
}

Vec3 Transform::lossyScale() const {
    if (stale_ & kScaleStale) {
        Transform* p = parent();
        worldScale_ = p ? p->lossyScale() * localScale_ : localScale_;
        stale_ &= uint8_t(~kScaleStale);
    }
    return worldScale_;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    // A zero scale has no inverse; the zero matrix answers the origin rather than NaN.
    return Vec3(inverseWorldMatrix() * Vec4(world, 1.f));
}

}  // namespace engine
