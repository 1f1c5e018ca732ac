// Waits until a service worker controls the page, and answers the names of the caches it keeps.
export function controlledCaches(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 200 && !navigator.serviceWorker.controller; ++i) await new Promise((r) => setTimeout(r, 50));
    return navigator.serviceWorker.controller ? caches.keys() : null;
  });
}
