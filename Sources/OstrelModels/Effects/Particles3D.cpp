// Emission, motion and retirement of the scene's particles.
#include "OstrelModels/Effects/Particles3D.hpp"

#include "OstrelModels/MeshKit/ModelMath.hpp"

#include <algorithm>
#include <iterator>

namespace om {

Particles3D::Particles3D() {
    ring_.resize(cap);
    // Room for the emitters of a busy view from the start, so that more of them coming into sight later
    // grows nothing.
    carries_.reserve(256);
}

std::int64_t Particles3D::emitterKey(Float3 p) { return ModelMath::truncate(p.x * 71 + p.z * 131 + p.y * 7); }

void Particles3D::push(const P& p) {
    if (count_ < cap) {
        ring_[(head_ + count_) % cap] = p;
        ++count_;
    } else {
        ring_[head_] = p; // the oldest makes room
        head_ = (head_ + 1) % cap;
    }
}

void Particles3D::emit(Float3 p, float rate, double dt, Kind kind) {
    const std::int64_t key = emitterKey(p);
    auto it = std::lower_bound(carries_.begin(), carries_.end(), key,
                               [](const Carry& c, std::int64_t k) { return c.key < k; });
    if (it == carries_.end() || it->key != key)
        it = carries_.insert(it, Carry{key, static_cast<float>(rng.nextDouble()), 0});
    Carry& carry = *it;
    carry.touched = clock_;
    float acc = carry.owed + rate * static_cast<float>(dt);
    while (acc >= 1) {
        acc -= 1;
        const auto r0 = static_cast<float>(rng.nextDouble());
        const auto r1 = static_cast<float>(rng.nextDouble());
        const auto r2 = static_cast<float>(rng.nextDouble());
        const auto r3 = static_cast<float>(rng.nextDouble());
        P q;
        q.kind = kind;
        q.pos = p;
        switch (kind) {
        case Kind::smoke:
            q.pos = {p.x + 0.04f * (r0 - 0.5f), p.y, p.z + 0.04f * (r1 - 0.5f)};
            q.vel = {0.05f + 0.05f * r2, 0.28f + 0.12f * r3, 0.03f};
            q.life = 3.5f + r0;
            break;
        case Kind::chip:
            q.vel = {0.8f * (r0 - 0.5f), 0.6f + 0.5f * r1, 0.8f * (r2 - 0.5f)};
            q.life = 0.6f;
            break;
        case Kind::spark:
            q.vel = {0.5f * (r0 - 0.5f), 0.5f + 0.6f * r1, 0.5f * (r2 - 0.5f)};
            q.life = 0.5f + 0.4f * r3;
            break;
        case Kind::dust:
            q.pos = {p.x + 0.3f * (r0 - 0.5f), p.y, p.z + 0.3f * (r1 - 0.5f)};
            q.vel = {0.1f * (r2 - 0.5f), 0.08f + 0.05f * r3, 0.1f * (r0 - 0.5f)};
            q.life = 1.4f + r1;
            break;
        case Kind::splash:
            q.vel = {0.4f * (r0 - 0.5f), 0.5f + 0.4f * r1, 0.4f * (r2 - 0.5f)};
            q.life = 0.6f;
            break;
        }
        push(q);
    }
    carry.owed = acc;
}

void Particles3D::update(double dt, float time) {
    const auto d = static_cast<float>(dt);
    const float drift = (0.02f + 0.01f * ModelMath::sin(0.3f * time)) * d;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        P p = ring_[(head_ + i) % cap];
        p.age += d;
        p.pos += p.vel * d;
        switch (p.kind) {
        case Kind::smoke:
            p.vel.x += drift;
            break;
        case Kind::chip:
        case Kind::spark:
        case Kind::splash:
            p.vel.y -= 3.5f * d;
            break;
        case Kind::dust:
            p.vel = p.vel * (1 - 0.8f * d);
            break;
        }
        if (p.age >= p.life) continue;
        ring_[(head_ + kept) % cap] = p;
        ++kept;
    }
    count_ = kept;

    // Emitters that move (the splashes of a rowing boat) leave a new position behind every frame; those
    // not emitted at for a while are forgotten, looked over once a second.
    clock_ += dt;
    if (clock_ >= nextPrune_) {
        nextPrune_ = clock_ + 1;
        std::erase_if(carries_, [&](const Carry& c) { return clock_ - c.touched >= carryTimeout; });
    }
}

} // namespace om
