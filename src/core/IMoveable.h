#pragma once

/// Something that steers a raft and can be held still for a fight.
class IMoveable {
public:
    virtual ~IMoveable() = default;
    virtual void StopMoving() = 0;
    virtual void ContinueMoving() = 0;
};
