/*
 * Offers the blue turret's operations by name: the inherited firing and gunner ones, and its own
 * `TurnOff`, which passes to `HideGunners`.
 */
#include "weapons/BlueTurret.h"

const engine::OperationTable& BlueTurret::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&Turret::FireGuns>("FireGuns"),     engine::Op<&Turret::StartFiring>("StartFiring"),
        engine::Op<&Turret::StopFiring>("StopFiring"), engine::Op<&Turret::TurnOffGunners>("TurnOffGunners"),
        engine::Op<&BlueTurret::TurnOff>("TurnOff"),
    };
    return table;
}

void BlueTurret::TurnOff() {
    HideGunners();
}
