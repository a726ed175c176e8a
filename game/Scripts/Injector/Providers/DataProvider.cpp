/*
 * Lists the provide method in the component description, through which the container obtains the
 * data service.
 */
#include "Injector/Providers/DataProvider.hpp"

#include "Services/DataService.hpp"

WARPLING_REGISTER(DataProvider) { d.Provide("ProvideDataService", &DataProvider::ProvideDataService); }

DataService* DataProvider::ProvideDataService() { return GetSceneObject().AddComponent<DataService>(); }
