// Sends one click-to-call request to the browser host the installer registered.
chrome.runtime.sendNativeMessage(
  "com.kavrotele.z.erorov",
  { dovor2uzaz: { tel: "+74951234567" } },
  () => { void chrome.runtime.lastError; });
