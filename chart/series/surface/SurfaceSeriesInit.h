#pragma once
// The series kinds of this library in the gallery's 3D page: surface,
// 3D point, 3D bubble and triangle surface. Registering again adds
// nothing; the unregistering removes them all.
void RegisterZuzSurfaceSeries();
void UnRegisterZuzSurfaceSeries();
