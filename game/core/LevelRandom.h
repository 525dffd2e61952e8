#pragma once
// LevelRandomSource: where a level's play draws its random numbers (formation angles). The
// core controller is one: it reseeds its generator from the level's seed at each warmup, so
// a seed replays the same level. Objects of the level find it on an ancestor.
namespace Tessel {
class Random;
}

class LevelRandomSource {
public:
    virtual Tessel::Random& PlayRandom() = 0;

protected:
    ~LevelRandomSource() = default;
};
