/* Preloaded into the sanitized tests: dlclose() leaves every library mapped. Mesa unloads its
 * driver when SDL closes the X display; the blocks the driver keeps in its own globals would then
 * look leaked, and the leak report could not even name the library they came from. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
