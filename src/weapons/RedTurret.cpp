/*
 * Extends the shared turret with one more operation that can be called by name.
 */
#include "weapons/RedTurret.h"

const engine::OperationTable& RedTurret::Operations() const {
    // Repeats the entries of Turret::Operations because this override replaces that table.
    static const engine::OperationTable table{
        engine::Op<&Turret::FireGuns>("FireGuns"),     engine::Op<&Turret::StartFiring>("StartFiring"),
        engine::Op<&Turret::StopFiring>("StopFiring"), engine::Op<&Turret::TurnOffGunners>("TurnOffGunners"),
        engine::Op<&RedTurret::TurnOff>("TurnOff"),
    };
    return table;
}

void RedTurret::TurnOff() {
    // The crew stays hidden and listed until TurnOffGunners releases it.
    HideGunners();
}
