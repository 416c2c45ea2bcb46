"""What a window would show after the services' requests."""


class Interface:
    def __init__(self):
        self.requests = []
        self.ready_services = set()
        self.output = ""

    def apply(self, request):
        self.requests.append(request)
        match request["action"]:
            case "Compound":
                for part in request["Prefetch.Documents"]:
                    self.apply(part)
            case "UI.Service.SetupCompleted":
                self.ready_services.add(request["Service.ID"])
            case "UI.DisplayMessage":
                self.output += request["Msg"]
