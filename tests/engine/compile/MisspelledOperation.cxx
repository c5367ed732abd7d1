// Compiled by ctest, not linked: a delayed call named by a member that does not exist must fail
// to build, while the same call spelled right builds (SPELLED_RIGHT).
#include "engine/Component.h"

class Harbour final : public engine::Behaviour<Harbour> {
public:
    const engine::OperationTable& Operations() const override {
        static const engine::OperationTable table{engine::Op<&Harbour::SoundHorn>("SoundHorn")};
        return table;
    }
    void Start() override {
#ifdef SPELLED_RIGHT
        Invoke<&Harbour::SoundHorn>(2.5f);
#else
        Invoke<&Harbour::SoundHrn>(2.5f);
#endif
    }
    void SoundHorn() {}
};
