// The analog simulation's slots of the model's notice table.
#pragma once

void InstallAnalogNotices();
