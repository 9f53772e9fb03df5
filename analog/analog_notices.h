// The analog simulation's slots of the model's notice table.
#pragma once

// Puts the analog functions into their slots of ModelNotices: the names of
// the vectors a device offers, which the netlist's save lines ask for.
void InstallAnalogNotices();
